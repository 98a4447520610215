#pragma once

#include "platform/sdl/SdlDrawTarget.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Panel;
class Stage;
struct StageFrame;

// Draws a stage into a surface (a window's surface or one of our own, for
// screenshots), pixel for pixel as SDL's software renderer would. A frame
// draws only the blocks the stage reports damaged, and in each only the
// elements that meet it. The stage's backdrop (the felt) is walked only when
// it changed: what it draws is kept as a list of fills and copies resolved to
// pixels, and each block replays the few of them that meet it.
//
// Each block is drawn whole, so none needs what the surface held before: a
// window that keeps its pixels elsewhere (the X server) can take the blocks
// one at a time from a small scratch surface instead of holding a surface of
// its own size. A target whose pixels are laid out otherwise gets its blocks
// through that scratch surface too.
class SdlStageRenderer {
public:
    explicit SdlStageRenderer(SDL_Surface* target);
    // Without a target: frames go block by block to Render's show, a block
    // of more than so many pixels in strips.
    SdlStageRenderer(int width, int height, int stripPixels = 1 << 16);
    ~SdlStageRenderer();
    SdlStageRenderer(const SdlStageRenderer&) = delete;
    SdlStageRenderer& operator=(const SdlStageRenderer&) = delete;

    // Draw into another surface from now on (the window was resized).
    void SetTarget(SDL_Surface* target);
    SDL_Surface* Target() const { return target_; }
    // Without a target: the window's size changed.
    void SetSize(int width, int height);
    // The next frame draws everything.
    void Invalidate() { full_ = true; }

    // Brings the surface up to date with the stage, taking the stage's
    // damage; gives the rectangles it drew, empty when nothing changed.
    const std::vector<SDL_Rect>& Render(Stage& stage);
    // The same without a target: each block drawn is handed to show, with
    // where it goes, in an RGB888 surface holding just that block, which is
    // drawn over once show returns.
    using BlockShow = std::function<void(const SDL_Rect& area, SDL_Surface* pixels)>;
    const std::vector<SDL_Rect>& Render(Stage& stage, const BlockShow& show);
    // Draws the whole stage the plain way, white first and then every element
    // in order, and leaves the stage's damage alone: what every frame must
    // look like.
    void RenderWhole(const Stage& stage);

private:
    class Painter;
    // One fill or copy, where it lands on the surface: of the backdrop, or
    // of what a block draws above it.
    struct BackdropStep {
        SDL_Rect Dst;
        SDL_Rect Visible; // inside its clip and the surface
        Uint8 Alpha = 255;
        Color Fill = 0;
        std::shared_ptr<const SdlDrawTarget::Texture> Picture; // null for a fill
        // Where it gives the surface pixels that do not depend on what lies
        // under them: an opaque fill or picture where it is drawn, the opaque
        // middle of a picture drawn at its own size. Empty when nowhere.
        SDL_Rect Hides() const;
    };
    // Cuts a rectangle out of a list of them; false, with the list left as it
    // was, when that would make too many pieces.
    bool Cut(std::vector<SDL_Rect>& rects, const SDL_Rect& cut);
    // The parts of whole that no rectangle in covers_ hides, or whole itself
    // when they would be too many.
    void LeftShowing(const SDL_Rect& whole, std::vector<SDL_Rect>& parts);
    const std::vector<SDL_Rect>& Draw(Stage& stage, const BlockShow* show);
    // Draws one block, into the drawing's surface as it is set.
    void DrawBlock(Stage& stage, const StageFrame& frame, const SDL_Rect& area, bool replay);
    void Record(const Stage& stage, const Panel& backdrop);
    // Files each backdrop step under the squares of the surface it meets.
    void IndexBackdrop();
    // The squares a non-empty area meets, first and last across and down.
    struct Cells {
        int x0, x1, y0, y1;
    };
    Cells CellsMeeting(const SDL_Rect& area) const;
    // The backdrop's steps that meet the area, in drawing order.
    const std::vector<std::uint32_t>& StepsMeeting(const SDL_Rect& area);
    // The white background under the backdrop, where the backdrop does not hide it.
    void FillWhiteUnderBackdrop(const SDL_Rect& area, const std::vector<std::uint32_t>& steps);
    void Replay(const SDL_Rect& area, const std::vector<std::uint32_t>& steps);
    void FillWhite(const SDL_Rect& area);

    SDL_Surface* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SdlDrawTarget> drawing_;
    // Blocks drawn elsewhere than into the target go through here, in strips
    // when large.
    std::vector<std::uint32_t> scratch_;
    int stripPixels_ = 1 << 16;
    // The backdrop's steps in drawing order, for the backdrop they were taken of.
    std::vector<BackdropStep> backdrop_;
    // The steps that meet each square of CellPixels, in drawing order: square
    // i's are cellSteps_[cellStart_[i]] up to cellSteps_[cellStart_[i + 1]].
    // A block looks only at the steps near it, not at all the felt's tiles.
    static constexpr int CellPixels = 64;
    int cellsAcross_ = 0, cellsDown_ = 0;
    std::vector<std::uint32_t> cellStart_, cellSteps_, meeting_;
    std::vector<SDL_Rect> uncovered_, pieces_;
    // A block's steps above the backdrop, what of each is not covered (step
    // i's parts from shown_[showing_[i]] up to the next filed, which is step
    // i - 1's), and what covers them.
    std::vector<BackdropStep> above_;
    std::vector<SDL_Rect> covers_, shown_, visibleParts_, backdropParts_;
    std::vector<std::uint32_t> showing_;
    // Texts drawn in the backdrop are rare: it is walked whole when it has any.
    bool backdropHasText_ = false;
    const Panel* recorded_ = nullptr;
    std::vector<SDL_Rect> drawn_;
    bool full_ = true;
};
