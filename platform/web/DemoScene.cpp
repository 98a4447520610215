// A small scene that stands in for the application until the game exists: the
// felt tiled over the stage, a card, a line of text and a rectangle that
// answers clicks, plus two bridge callbacks that let a page exercise the
// script bridge.
#include "platform/AppEntry.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Element.h"
#include "platform/ScriptBridge.h"
#include "platform/Sound.h"
#include "platform/Stage.h"

#include <vector>

namespace {
constexpr const char* Felt = "assets/Orrendale.Lumivex.Cards/felt.png";
constexpr const char* Card = "assets/Orrendale.Lumivex.Cards/_1.png";
constexpr Color Idle = 0xFFC03030u;
constexpr Color Clicked = 0xFF3050C0u;

void RegisterBridgeDemo()
{
    auto& bridge = ScriptBridge::Current();
    if (!bridge.Available())
        return;
    // Gives back its first argument, or nothing without one.
    bridge.RegisterCallback("__demo_echo", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty())
            return std::nullopt;
        return args[0];
    });
    // Hands its argument to the page as a script to run.
    bridge.RegisterCallback("__demo_call", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        ScriptBridge::Current().Call(args.empty() ? std::string() : args[0]);
        return std::nullopt;
    });
    // Sounds: "play" a sound and forget it, "start" one and write a line when
    // it ends, or "stop" one at once (which then never ends).
    bridge.RegisterCallback("__demo_sound", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        static std::vector<std::shared_ptr<SoundPlayback>> playbacks;
        std::string path = args.size() > 0 ? args[0] : "";
        std::string mode = args.size() > 1 ? args[1] : "play";
        if (mode == "play") {
            Sound::Play(path);
            return std::nullopt;
        }
        auto playback = Sound::Device().Start(path, 0.5);
        playbacks.push_back(playback);
        playback->Ended.Add([path, weak = std::weak_ptr(playback)] {
            auto p = weak.lock();
            Console::WriteLine("demo: sound ended " + path + (p && !p->Playing() ? "" : " (still playing?)"));
        });
        if (mode == "stop")
            playback->Stop();
        return playback->Playing() ? "playing" : "stopped";
    });
}
} // namespace

void StartApplication(const std::shared_ptr<Stage>& stage)
{
    auto scene = Canvas::Create();
    scene->SetWidth(stage->StageWidth());
    scene->SetHeight(stage->StageHeight());
    scene->SetClipToBounds(true);

    if (Assets::Find(Felt)) {
        for (int y = 0; y < stage->StageHeight(); y += 64)
            for (int x = 0; x < stage->StageWidth(); x += 64) {
                auto tile = Image::Create(Felt);
                tile->SetLeft(x);
                tile->SetTop(y);
                scene->AddChild(tile);
            }
    }
    if (Assets::Find(Card)) {
        auto card = Image::Create(Card);
        card->SetLeft(100);
        card->SetTop(100);
        scene->AddChild(card);
    }

    auto title = TextBox::Create();
    title->SetText("Marlowick in a web page");
    title->SetFontSize(20);
    title->SetIsReadOnly(true);
    title->SetLeft(100);
    title->SetTop(40);
    scene->AddChild(title);

    auto button = Rectangle::Create();
    button->SetFill(std::make_shared<SolidColorBrush>(Idle));
    button->SetWidth(160);
    button->SetHeight(60);
    button->SetLeft(300);
    button->SetTop(300);
    button->SetCursor(Cursor::Hand);
    button->MouseLeftButtonDown.Add([weak = std::weak_ptr(button)](const MouseEventArgs&) {
        auto self = weak.lock();
        if (!self)
            return;
        bool wasIdle = self->Fill()->Color == Idle;
        self->SetFill(std::make_shared<SolidColorBrush>(wasIdle ? Clicked : Idle));
        Console::WriteLine("demo: rectangle clicked");
    });
    scene->AddChild(button);

    stage->AddChild(scene);
    RegisterBridgeDemo();
    Console::WriteLine("demo: started { sandboxType = " + stage->SandboxType() + " }");
}
