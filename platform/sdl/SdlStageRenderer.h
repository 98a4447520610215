#pragma once

#include "platform/sdl/SdlDrawTarget.h"

#include <SDL.h>

#include <memory>
#include <vector>

class Stage;

// Draws a stage with SDL's software renderer into a surface (a window's
// surface or one of our own, for screenshots). Each frame is first taken
// down as a list of drawing commands; only the parts of the surface where
// that list differs from the last frame's are drawn again.
class SdlStageRenderer {
public:
    explicit SdlStageRenderer(SDL_Surface* target);
    ~SdlStageRenderer();
    SdlStageRenderer(const SdlStageRenderer&) = delete;
    SdlStageRenderer& operator=(const SdlStageRenderer&) = delete;

    // Draw into another surface from now on (the window was resized).
    void SetTarget(SDL_Surface* target);
    SDL_Surface* Target() const { return target_; }
    // The next frame draws everything.
    void Invalidate() { full_ = true; }

    // Brings the surface up to date with the stage; gives the rectangles it
    // drew, empty when nothing changed.
    const std::vector<SDL_Rect>& Render(const Stage& stage);

    struct Command {
        enum class Kind : Uint8 { Fill, Copy } Kind = Kind::Fill;
        Uint8 Alpha = 255;
        Color Fill = 0;
        SDL_Rect Destination{};
        SDL_Rect Visible{}; // the destination within the clip and the surface
        std::uint64_t TextureId = 0;
        SdlDrawTarget::Texture* Texture = nullptr;
        bool operator==(const Command& o) const;
    };

private:
    class Recorder;
    void FindDamage();
    void AddDamage(const SDL_Rect& r);
    void Replay(const SDL_Rect& area);
    void FillWhite(const SDL_Rect& area);

    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawTarget> drawing_;
    std::vector<Command> previous_;
    std::vector<Command> current_;
    std::vector<SDL_Rect> damage_;
    bool full_ = true;
};
