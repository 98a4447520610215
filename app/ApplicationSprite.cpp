#include "app/ApplicationSprite.h"

#include "app/OutWriter.h"
#include "cards/Sounds.h"
#include "game/TessalineCanvas.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/ScriptBridge.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "toolkit/SupportsContainerExtensions.h"

using SCE = SupportsContainerExtensions;

#ifndef MARLOWICK_AD_GAME_ID
#define MARLOWICK_AD_GAME_ID ""
#endif

namespace {
// Looked up once; every call then starts a new, unheld playback of the sound,
// so that quick moves overlap.
std::function<void()> Player(const char* path)
{
    const Asset* sound = Assets::Find(path);
    if (!sound)
        return [] {};
    return [path = sound->Path] { Sound::Play(path); };
}
} // namespace

std::shared_ptr<ApplicationSprite> ApplicationSprite::CreateOn(const std::shared_ptr<Stage>& stage)
{
    auto entry = std::shared_ptr<ApplicationSprite>(new ApplicationSprite());
    stage->AddChild(entry);
    entry->Construct();
    return entry;
}

std::shared_ptr<ApplicationSprite> ApplicationSprite::Create()
{
    auto entry = std::shared_ptr<ApplicationSprite>(new ApplicationSprite());
    entry->Construct();
    return entry;
}

void ApplicationSprite::Construct()
{
    content_ = TessalineCanvas::Create();
    AdGameId = MARLOWICK_AD_GAME_ID;
    if (ScriptBridge::Current().Available())
        RegisterHostCallbacks();

    if (Stage* stage = FindStage()) {
        Start(*stage);
    } else {
        std::weak_ptr<ApplicationSprite> weak = std::static_pointer_cast<ApplicationSprite>(shared_from_this());
        waitingForStage_ = AddedToStage.Add([weak] {
            auto self = weak.lock();
            if (!self || self->started_)
                return;
            if (Stage* s = self->FindStage())
                self->Start(*s);
        });
    }

    // Last: a start step run above wrote to the console that was there before.
    InstallConsoleWriter();
}

void ApplicationSprite::RegisterHostCallbacks() {}

void ApplicationSprite::InstallConsoleWriter()
{
    struct Forwarding {
        std::shared_ptr<ConsoleOutput> previous;
        // Set while a write is being handed to the page, so that a console
        // write made by the page meanwhile goes to the previous output only.
        bool guard = false;
        std::string buffer;
    };
    auto state = std::make_shared<Forwarding>();
    state->previous = Console::Out();

    auto writer = std::make_shared<OutWriter>();
    writer->AtWrite = [state](const std::string& text) { state->buffer += text; };
    writer->AtWriteLine = [state](const std::string& text) {
        state->buffer += text;
        state->buffer += LineEnd;
    };
    Console::SetOut(writer);

    AtInitializeConsoleFormWriter = [state, writer](PageAction write, PageAction writeLine) {
        auto forward = [state](const PageAction& page, void (ConsoleOutput::*previous)(const std::string&)) {
            return [state, page, previous](const std::string& text) {
                ((*state->previous).*previous)(text);
                if (state->guard)
                    return;
                // Left set when the page fails: from then on the page gets nothing.
                state->guard = true;
                page(text);
                state->guard = false;
            };
        };
        try {
            writer->AtWrite = forward(write, &ConsoleOutput::Write);
            writer->AtWriteLine = forward(writeLine, &ConsoleOutput::WriteLine);
            Console::WriteLine(ConsoleNotice);
            Console::WriteLine(state->buffer);
        } catch (...) {
        }
    };
}

void ApplicationSprite::InitializeConsoleFormWriter(PageAction write, PageAction writeLine)
{
    if (AtInitializeConsoleFormWriter)
        AtInitializeConsoleFormWriter(std::move(write), std::move(writeLine));
}

void ApplicationSprite::Start(Stage& stage)
{
    started_ = true;
    waitingForStage_.Remove();

    // The canvas hands this very Sounds object to every table it makes, so
    // games dealt before or after this sound through these actions.
    auto& sounds = *content_->Sounds;
    sounds.deal = Player(Sounds_Assets::deal);
    sounds.click = Player(Sounds_Assets::click);
    sounds.drag = Player(Sounds_Assets::drag);
    sounds.win = Player(Sounds_Assets::win);

    SCE::AttachTo(content_, std::static_pointer_cast<ApplicationSprite>(shared_from_this()));

    // The stage keeps its content at the top-left corner, unscaled; the
    // canvas takes the stage's size, the width first.
    auto fit = [weakContent = std::weak_ptr(content_),
                weakStage = std::weak_ptr(std::static_pointer_cast<Stage>(stage.shared_from_this()))] {
        auto c = weakContent.lock();
        auto s = weakStage.lock();
        if (c && s)
            SCE::SizeTo(c, s->StageWidth(), s->StageHeight());
    };
    fit();
    stage.Resized.Add(fit);

    if (stage.SandboxType() != DesktopSandboxType)
        ShowAdvertisement(stage);
}

void ApplicationSprite::ShowAdvertisement(Stage&) {}
