#pragma once

#include "platform/Element.h"
#include "platform/Event.h"

#include <functional>
#include <memory>
#include <string>

class HostPage;
class Stage;
class TessalineCanvas;

// The application's entry: made once, as the main object on the stage. It
// creates the game canvas, binds the card table's sounds to the embedded
// ones, keeps the canvas at the stage's size, and takes over the console so
// that a host page can later ask for what was written.
//
// The runtime puts its main object on the stage before constructing it, so
// the start step normally runs inside construction: CreateOn does that.
// Create makes an entry that starts only once it is added to a stage.
class ApplicationSprite : public Canvas {
public:
    // A console function of the host page, called with a text.
    using PageAction = std::function<void(const std::string&)>;

    // The sandbox type of the installed desktop program: no host page, no
    // advertisement.
    static constexpr const char* DesktopSandboxType = "application";
    // Says, once a page takes over the console, where the output went.
    static constexpr const char* ConsoleNotice =
        "The console output of this application now appears in the page's script console.";
    static constexpr const char* LineEnd = "\r\n";
    // The shade over the table while the advertisement shows.
    static constexpr double AdShadeOpacity = 0.5;
    static constexpr const char* AdRequestText = "can we get some ads?";
    static constexpr const char* AdReadyText = "ready!";

    static std::shared_ptr<ApplicationSprite> CreateOn(const std::shared_ptr<Stage>& stage);
    static std::shared_ptr<ApplicationSprite> Create();

    // Made by the constructor and never replaced.
    const std::shared_ptr<TessalineCanvas>& Content() const { return content_; }

    // The advertising service's name for this game.
    std::string AdGameId;

    // The dispatcher the page named and the tokens of the page's functions.
    const std::shared_ptr<HostPage>& Page() const { return page_; }

    // Switches the console writer from keeping lines to forwarding them to
    // the page's write and write-line functions.
    std::function<void(PageAction write, PageAction writeLine)> AtInitializeConsoleFormWriter;
    void InitializeConsoleFormWriter(PageAction write, PageAction writeLine);

private:
    ApplicationSprite() = default;
    void Construct();
    void RegisterHostCallbacks();
    void InstallConsoleWriter();
    void Start(Stage& stage);
    void ShowAdvertisement(Stage& stage);
    static std::string AdLine(const char* what, const std::string& sandboxType);

    std::shared_ptr<TessalineCanvas> content_;
    std::shared_ptr<HostPage> page_;
    bool started_ = false;
    Event<>::Handle waitingForStage_;
};
