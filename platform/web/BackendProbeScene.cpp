// The scene of the test-only web program (marlowick_web_probe), which exists so
// that the backend can be tested in a browser without the game: the felt tiled
// over the stage, a card, a line of text, a rectangle that answers clicks, a
// rectangle that takes touches, and bridge callbacks that let a page exercise
// the script bridge and the sound.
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
constexpr Color Touchable = 0xFF30A040u;

void RegisterBridgeCallbacks()
{
    auto& bridge = ScriptBridge::Current();
    if (!bridge.Available())
        return;
    // Gives back its first argument, or nothing without one.
    bridge.RegisterCallback("__probe_echo", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty())
            return std::nullopt;
        return args[0];
    });
    // Hands its argument to the page as a script to run.
    bridge.RegisterCallback("__probe_call", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        ScriptBridge::Current().Call(args.empty() ? std::string() : args[0]);
        return std::nullopt;
    });
    // Sounds: "play" a sound and forget it, "start" one and write a line when
    // it ends, or "stop" one at once (which then never ends).
    bridge.RegisterCallback("__probe_sound", [](const std::vector<std::string>& args) -> std::optional<std::string> {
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
            Console::WriteLine("probe: sound ended " + path + (p && !p->Playing() ? "" : " (still playing?)"));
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
        Console::WriteLine("probe: rectangle pressed");
    });
    button->MouseLeftButtonUp.Add([](const MouseEventArgs&) { Console::WriteLine("probe: rectangle released"); });
    scene->AddChild(button);

    // Takes touches and also answers the left button, as an element that
    // chooses on either would: a tap on it must be heard once, as a touch.
    auto touchTarget = Rectangle::Create();
    touchTarget->SetFill(std::make_shared<SolidColorBrush>(Touchable));
    touchTarget->SetWidth(120);
    touchTarget->SetHeight(60);
    touchTarget->SetLeft(520);
    touchTarget->SetTop(300);
    touchTarget->TouchDown.Add([](const TouchEventArgs&) { Console::WriteLine("probe: touch target touched"); });
    touchTarget->MouseLeftButtonDown.Add(
        [](const MouseEventArgs&) { Console::WriteLine("probe: touch target pressed"); });
    touchTarget->MouseLeftButtonUp.Add(
        [](const MouseEventArgs&) { Console::WriteLine("probe: touch target released"); });
    scene->AddChild(touchTarget);

    stage->AddChild(scene);
    RegisterBridgeCallbacks();
    Console::WriteLine("probe: started { sandboxType = " + stage->SandboxType() + " }");
}
