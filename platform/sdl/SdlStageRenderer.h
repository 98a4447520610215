#pragma once

#include "platform/sdl/SdlDrawTarget.h"

#include <SDL.h>

#include <memory>
#include <vector>

class Panel;
class Stage;

// Draws a stage into a surface (a window's surface or one of our own, for
// screenshots), pixel for pixel as SDL's software renderer would. A frame
// draws only the blocks the stage reports damaged, and in each only the
// elements that meet it. The stage's backdrop (the felt) is walked only when
// it changed: what it draws is kept as a list of fills and copies resolved to
// pixels, and each block replays the few of them that meet it.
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
    // One fill or copy of the backdrop, where it lands on the surface.
    struct BackdropStep {
        SDL_Rect Dst;
        SDL_Rect Visible; // inside its clip and the surface
        Uint8 Alpha = 255;
        Color Fill = 0;
        std::shared_ptr<const SdlDrawTarget::Texture> Picture; // null for a fill
        // Whether it hides whatever lies under it.
        bool Covers() const { return Alpha == 255 && (!Picture || Picture->Opacity.All); }
    };
    void Record(const Stage& stage, const Panel& backdrop);
    // The white background under the backdrop, where the backdrop does not hide it.
    void FillWhiteUnderBackdrop(const SDL_Rect& area);
    void Replay(const SDL_Rect& area);
    void FillWhite(const SDL_Rect& area);
    // Sends what was drawn in an area of our own surface on to the target.
    void Show(const SDL_Rect& area);

    SDL_Surface* target_;
    // Where the drawing goes: the target itself, or a surface of our own
    // when the target's pixels are laid out otherwise.
    SDL_Surface* canvas_ = nullptr;
    SDL_Surface* own_ = nullptr;
    std::unique_ptr<SdlDrawTarget> drawing_;
    // The backdrop's steps in drawing order, for the backdrop they were taken of.
    std::vector<BackdropStep> backdrop_;
    std::vector<SDL_Rect> uncovered_, pieces_;
    // Texts drawn in the backdrop are rare: it is walked whole when it has any.
    bool backdropHasText_ = false;
    const Panel* recorded_ = nullptr;
    std::vector<SDL_Rect> drawn_;
    bool full_ = true;
};
