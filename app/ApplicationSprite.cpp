#include "app/ApplicationSprite.h"

#include "app/AdOptions.h"
#include "app/HostPage.h"
#include "app/LocalTime.h"
#include "app/OutWriter.h"
#include "cards/Sounds.h"
#include "common/BindWeak.h"
#include "game/TessalineCanvas.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Failures.h"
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
    page_ = HostPage::Create();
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

void ApplicationSprite::RegisterHostCallbacks()
{
    page_->RegisterCallbacks(ScriptBridge::Current(),
                             BindWeak(std::static_pointer_cast<ApplicationSprite>(shared_from_this()),
                                      &ApplicationSprite::InitializeConsoleFormWriter));
}

void ApplicationSprite::InstallConsoleWriter()
{
    struct Forwarding {
        std::shared_ptr<ConsoleOutput> previous;
        // Set while a write is being handed to the page, so that a console
        // write made by the page meanwhile goes to the previous output only.
        bool guard = false;
        std::string buffer;
        // Set while the page's functions are being taken over.
        bool initialising = false;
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
                try {
                    page(text);
                } catch (...) {
                    // While taking over, the failure ends the take-over; later
                    // it must not break whatever game step wrote the line.
                    if (state->initialising)
                        throw;
                    Failures::Report("forwarding the console to the page, which gets nothing more");
                    return;
                }
                state->guard = false;
            };
        };
        bool outer = state->initialising;
        state->initialising = true;
        try {
            writer->AtWrite = forward(write, &ConsoleOutput::Write);
            writer->AtWriteLine = forward(writeLine, &ConsoleOutput::WriteLine);
            Console::WriteLine(ConsoleNotice);
            Console::WriteLine(state->buffer);
        } catch (...) {
            Failures::Report("handing the console over to the page");
        }
        state->initialising = outer;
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
    stage.SetAlign(StageAlign::TopLeft);
    stage.SetScaleMode(StageScaleMode::NoScale);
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

void ApplicationSprite::ShowAdvertisement(Stage& stage)
{
    // Above the felt, borders, game layer and menu, it takes every pointer
    // input aimed at the table until the advertisement is over.
    auto shade = Rectangle::Create();
    shade->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    shade->SetWidth(stage.StageWidth());
    shade->SetHeight(stage.StageHeight());
    shade->SetOpacity(AdShadeOpacity);
    content_->AddChild(shade);

    auto clip = Canvas::Create();
    auto self = std::static_pointer_cast<ApplicationSprite>(shared_from_this());
    SCE::AttachTo(clip, self);

    AdOptions options;
    options.SetClip(clip);
    options.SetId(AdGameId);
    options.SetRes(AdOptions::Resolution(stage.StageWidth(), stage.StageHeight()));
    // The package holds the completion step until the advertisement is over;
    // it keeps the shade and the clip, and only looks at the entry and stage.
    options.SetAdFinished([weak = std::weak_ptr(self), shade, clip,
                           weakStage = std::weak_ptr(std::static_pointer_cast<Stage>(stage.shared_from_this()))] {
        if (auto entry = weak.lock())
            entry->RemoveChild(clip);
        SCE::Orphanize(shade);
        auto s = weakStage.lock();
        Console::WriteLine(AdLine(AdReadyText, s ? s->SandboxType() : std::string()));
    });
    Console::WriteLine(AdLine(AdRequestText, stage.SandboxType()));
    options.RequestAdvertisement();
}

std::string ApplicationSprite::AdLine(const char* what, const std::string& sandboxType)
{
    return LocalTime::Text() + " " + what + " { sandboxType = " + sandboxType + " }";
}
