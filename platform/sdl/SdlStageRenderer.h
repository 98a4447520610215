#pragma once

#include "platform/sdl/SdlDrawTarget.h"

#include <SDL.h>

#include <memory>
#include <vector>

class Stage;

// Draws a stage with SDL's software renderer into a surface (a window's
// surface or one of our own, for screenshots). A frame draws only the blocks
// the stage reports damaged, and in each only the elements that meet it. The
// stage's backdrop (the felt) is kept in a surface of its own, with the white
// background under it, and each block starts as a copy from there.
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

    // Brings the surface up to date with the stage, taking the stage's
    // damage; gives the rectangles it drew, empty when nothing changed.
    const std::vector<SDL_Rect>& Render(Stage& stage);
    // Draws the whole stage the plain way, white first and then every element
    // in order, and leaves the stage's damage alone: what every frame must
    // look like.
    void RenderWhole(const Stage& stage);

private:
    class Painter;
    void FillWhite(const SDL_Rect& area);
    void CopyPixels(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area);

    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawTarget> drawing_;
    // The white background and the backdrop as last drawn, in the target's format.
    SDL_Surface* backdrop_ = nullptr;
    std::vector<SDL_Rect> drawn_;
    bool full_ = true;
};
