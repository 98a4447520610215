#pragma once

#include "platform/Geometry.h"

#include <SDL.h>

#include <memory>
#include <optional>

class Stage;
class SdlEventWait;
class SdlStageRenderer;
class SdlWindowPixels;

// The desktop window that shows a stage: it feeds the pointer to the stage,
// real time to the event loop, and draws the stage when something visible
// changed, at most 60 times a second, sending the window only the parts
// drawn. With nothing to do it sleeps until a timer must run or input
// arrives; a timer whose ticks change nothing seen wakes it only a few times
// a second.
class SdlWindow {
public:
    // Opens the window on the stage, at the stage's size; throws when SDL
    // cannot open one.
    explicit SdlWindow(std::shared_ptr<::Stage> stage);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const std::shared_ptr<::Stage>& Stage() const { return stage_; }
    SDL_Window* Handle() const { return window_; }
    // Runs until the window is closed; gives the program's exit status.
    int Run();

private:
    void Handle(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void Draw();
    void UpdateCursor();

    std::shared_ptr<::Stage> stage_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlWindowPixels> pixels_;
    std::unique_ptr<SdlStageRenderer> renderer_;
    std::unique_ptr<SdlEventWait> wait_;
    std::optional<SDL_FingerID> primaryFinger_;
    // Where the stage last heard the pointer move to.
    Point pointer_{-1, -1};
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool running_ = false;
};
