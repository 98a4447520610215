/*
 * Brings a surface up to date with a stage by redrawing its damaged areas block by block. Draw
 * takes the stage's frame, records the backdrop's steps again when they are out of date, and hands
 * each area to DrawBlock, either straight on the target or in strips through a scratch surface.
 * DrawBlock collects what lies above the backdrop, finds from the top down what each step leaves
 * uncovered, then draws from the bottom up. The working lists are members reused between calls, so
 * a list returned by reference holds only until the next call that fills it.
 */
#include "platform/sdl/SdlStageRenderer.h"

#include "platform/Stage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// PixelRect holds edges, SDL_Rect a corner and a size: edges 10, 20, 30, 60 become x 10, y 20, w
// 20, h 40.
SDL_Rect ToSdl(const PixelRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

PixelRect ToPixels(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

bool Meet(const SDL_Rect& a, const SDL_Rect& b)
{
    // Right and bottom edges are exclusive, so rectangles that only touch do not meet: one ending
    // at x 64 and one starting there fail the strict comparison.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

// Draws the operations of a walk straight onto the surface, each cut to the
// block being drawn; or, given a list, keeps the fills and copies there
// instead of drawing them, texts among them unless given a flag to raise
// when there are any.
class SdlStageRenderer::Painter : public DrawTarget {
public:
    Painter(SdlDrawTarget& drawing, SDL_Rect area, std::vector<BackdropStep>* steps = nullptr, bool* text = nullptr)
        : drawing_(drawing), area_(area), steps_(steps), text_(text)
    {}

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override
    {
        SDL_Rect dst = SdlDrawTarget::Pixels(r);
        SDL_Rect visible = Visible(dst, clip);
        Uint8 alpha = SdlDrawTarget::Alpha(opacity);
        // Visible reports every empty result as zero width, so the height needs no test.
        if (visible.w <= 0 || alpha == 0)
            return;
        if (steps_)
            steps_->push_back({dst, visible, alpha, color, nullptr});
        else
            drawing_.Fill(dst, color, alpha, visible);
    }

    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override
    {
        SDL_Rect dst = SdlDrawTarget::Pixels(r);
        SDL_Rect visible = Visible(dst, clip);
        Uint8 alpha = SdlDrawTarget::Alpha(opacity);
        if (visible.w <= 0 || alpha == 0)
            return;
        // Looked up only once something of it is known to show, so a block does not ask for
        // pictures outside it.
        auto picture = drawing_.Picture(path);
        if (!picture)
            return;
        if (steps_)
            steps_->push_back({dst, visible, alpha, 0, std::move(picture)});
        else
            drawing_.Copy(*picture, dst, alpha, visible);
    }

    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override
    {
        // Tested on the box first, so that text outside the block is never rendered; the exact
        // place is known only from the rendered size.
        if (Visible(SdlDrawTarget::Pixels(box), clip).w <= 0 || SdlDrawTarget::Alpha(opacity) == 0)
            return;
        // The text is only noted, not kept: its rendering lasts no longer than the frame, while
        // the backdrop's steps are replayed in later frames.
        if (text_) {
            *text_ = true;
            return;
        }
        if (auto* rendered = drawing_.Text(text)) {
            SDL_Rect dst = SdlDrawTarget::PlaceText(*rendered, box, text.Alignment);
            SDL_Rect visible = Visible(dst, clip);
            if (!steps_) {
                drawing_.Copy(*rendered, dst, SdlDrawTarget::Alpha(opacity), visible);
            } else if (visible.w > 0) {
                // The text is kept by the drawing until the frame ends.
                std::shared_ptr<const SdlDrawTarget::Texture> kept(std::shared_ptr<void>(), rendered);
                // The pointer shares an empty owner, so it frees nothing and keeps nothing alive.
                // Such a step must be drawn before EndFrame.
                steps_->push_back({dst, visible, SdlDrawTarget::Alpha(opacity), 0, std::move(kept)});
            }
        }
    }

private:
    // The part of the destination inside the clip and the block; empty as zero width.
    SDL_Rect Visible(const SDL_Rect& dst, const std::optional<Rect>& clip) const
    {
        SDL_Rect v;
        if (!SDL_IntersectRect(&dst, &area_, &v))
            return {0, 0, 0, 0};
        if (clip) {
            SDL_Rect c = SdlDrawTarget::Pixels(*clip), inside;
            if (!SDL_IntersectRect(&v, &c, &inside))
                return {0, 0, 0, 0};
            v = inside;
        }
        return v;
    }

    SdlDrawTarget& drawing_;
    SDL_Rect area_;
    std::vector<BackdropStep>* steps_;
    bool* text_;
};

SdlStageRenderer::SdlStageRenderer(SDL_Surface* target) : drawing_(std::make_unique<SdlDrawTarget>(target))
{
    SetTarget(target);
}

SdlStageRenderer::SdlStageRenderer(int width, int height, int stripPixels)
    : drawing_(std::make_unique<SdlDrawTarget>(nullptr)), stripPixels_(stripPixels)
{
    SetSize(width, height);
}

SdlStageRenderer::~SdlStageRenderer() = default;

// The target must not be null, as its size is read here; it is not owned. SetSize also forces a
// full frame, which records the backdrop again, its steps having been clipped to the old size.
void SdlStageRenderer::SetTarget(SDL_Surface* target)
{
    target_ = target;
    SetSize(target->w, target->h);
}

void SdlStageRenderer::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
    full_ = true;
}

void SdlStageRenderer::FillWhite(const SDL_Rect& area) { drawing_->Fill(area, Colors::White, 255, area); }

// Clips to the whole surface rather than to a damaged block, so the steps serve any block until
// the backdrop changes. The index is built last because it stores positions in backdrop_.
void SdlStageRenderer::Record(const Stage& stage, const Panel& backdrop)
{
    backdrop_.clear();
    backdropHasText_ = false;
    const SDL_Rect surface{0, 0, width_, height_};
    Painter recorder(*drawing_, surface, &backdrop_, &backdropHasText_);
    DrawStageArea(stage, recorder, ToPixels(surface), StageLayers::Backdrop, &backdrop);
    recorded_ = &backdrop;
    IndexBackdrop();
}

void SdlStageRenderer::IndexBackdrop()
{
    // Rounded up so that a partial square at the edge counts: a width of 130 gives (130 + 63) / 64
    // = 3 squares.
    cellsAcross_ = (width_ + CellPixels - 1) / CellPixels;
    cellsDown_ = (height_ + CellPixels - 1) / CellPixels;
    const std::size_t cells = std::size_t(cellsAcross_) * std::size_t(cellsDown_);
    // Counted first, then filed, each square's steps in drawing order.
    cellStart_.assign(cells + 1, 0);
    auto eachCell = [&](const SDL_Rect& v, auto&& visit) {
        const Cells c = CellsMeeting(v);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                visit(std::size_t(y) * std::size_t(cellsAcross_) + std::size_t(x));
    };
    for (const auto& step : backdrop_)
        eachCell(step.Visible, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    // Each count was put one place on, so that running sums turn counts into starts: counts 2, 0,
    // 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5, giving the third square entries 2 to 4.
    for (std::size_t i = 0; i < cells; ++i)
        cellStart_[i + 1] += cellStart_[i];
    cellSteps_.resize(cellStart_[cells]);
    // A copy of the starts serves as write positions, leaving cellStart_ intact. Going through the
    // steps by rising index keeps each square's list in drawing order.
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < backdrop_.size(); ++i)
        eachCell(backdrop_[i].Visible, [&](std::size_t cell) { cellSteps_[filled[cell]++] = i; });
}

// Uses the last pixel inside, not the edge after it: x 64 with width 64 ends at 127 and stays in
// column 1. There must be at least one square each way, or clamp would get an upper bound below
// its lower one.
SdlStageRenderer::Cells SdlStageRenderer::CellsMeeting(const SDL_Rect& area) const
{
    return {std::clamp(area.x / CellPixels, 0, cellsAcross_ - 1),
            std::clamp((area.x + area.w - 1) / CellPixels, 0, cellsAcross_ - 1),
            std::clamp(area.y / CellPixels, 0, cellsDown_ - 1),
            std::clamp((area.y + area.h - 1) / CellPixels, 0, cellsDown_ - 1)};
}

const std::vector<std::uint32_t>& SdlStageRenderer::StepsMeeting(const SDL_Rect& area)
{
    meeting_.clear();
    if (area.w <= 0 || area.h <= 0 || cellsAcross_ == 0)
        return meeting_;
    const Cells c = CellsMeeting(area);
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) {
            const std::size_t cell = std::size_t(y) * std::size_t(cellsAcross_) + std::size_t(x);
            // Sharing a square only means being near, so each step is still tested against the
            // area itself.
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
                if (Meet(backdrop_[cellSteps_[k]].Visible, area))
                    meeting_.push_back(cellSteps_[k]);
        }
    // A step over several squares is filed under each.
    if (c.x0 != c.x1 || c.y0 != c.y1) {
        // Sorting brings duplicates together and also restores drawing order across squares, since
        // an index is a place in that order: 7, 9 from one square and 7 from the next become 7, 9.
        std::sort(meeting_.begin(), meeting_.end());
        meeting_.erase(std::unique(meeting_.begin(), meeting_.end()), meeting_.end());
    }
    return meeting_;
}

SDL_Rect SdlStageRenderer::BackdropStep::Hides() const
{
    if (Alpha != 255)
        return {0, 0, 0, 0};
    if (!Picture || Picture->Opacity.All)
        return Visible;
    // Drawn at its own size, the opaque middle of a picture is copied as it is.
    if (Dst.w != Picture->Width || Dst.h != Picture->Height)
        return {0, 0, 0, 0};
    const SDL_Rect& core = Picture->Opacity.Core;
    // Core is in the picture's own pixels, so it is moved to where the picture lands: a core at 4,
    // 4 of a picture drawn at 100, 50 starts at 104, 54.
    const SDL_Rect placed{Dst.x + core.x, Dst.y + core.y, core.w, core.h};
    SDL_Rect hidden;
    if (!SDL_IntersectRect(&placed, &Visible, &hidden))
        return {0, 0, 0, 0};
    return hidden;
}

bool SdlStageRenderer::Cut(std::vector<SDL_Rect>& rects, const SDL_Rect& cut)
{
    constexpr std::size_t MostPieces = 64;
    // When nothing meets the cut, the list stays as it is and no pieces are copied.
    if (std::none_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return Meet(r, cut); }))
        return true;
    pieces_.clear();
    for (const SDL_Rect& r : rects) {
        if (!Meet(r, cut)) {
            pieces_.push_back(r);
            continue;
        }
        // What of r lies above, below, left and right of the cut.
        const int top = std::max(r.y, cut.y), bottom = std::min(r.y + r.h, cut.y + cut.h);
        // The pieces never overlap, which matters because a translucent step drawn twice over a
        // pixel would blend twice. Cutting 20 by 20 at 40, 40 out of 100 by 100 leaves 100 by 40
        // above and below, and 40 by 20 on either side. Where the cut reaches past an edge of r,
        // that side comes out zero or negative and is dropped below.
        const SDL_Rect around[] = {
            {r.x, r.y, r.w, top - r.y},
            {r.x, bottom, r.w, r.y + r.h - bottom},
            {r.x, top, cut.x - r.x, bottom - top},
            {cut.x + cut.w, top, r.x + r.w - cut.x - cut.w, bottom - top},
        };
        for (const SDL_Rect& piece : around)
            if (piece.w > 0 && piece.h > 0)
                pieces_.push_back(piece);
    }
    if (pieces_.size() > MostPieces)
        return false;
    // Swapped only after the count is accepted, so a refused cut leaves the caller's list
    // untouched.
    rects.swap(pieces_);
    return true;
}

// Reads covers_ as it stands at the call, so the caller decides what lies above by when it adds
// covers.
void SdlStageRenderer::LeftShowing(const SDL_Rect& whole, std::vector<SDL_Rect>& parts)
{
    parts.assign(1, whole);
    for (const SDL_Rect& cover : covers_) {
        // Too many pieces: the whole is drawn, which is never too little.
        if (!Cut(parts, cover)) {
            parts.assign(1, whole);
            return;
        }
        if (parts.empty())
            return;
    }
}

void SdlStageRenderer::FillWhiteUnderBackdrop(const SDL_Rect& area, const std::vector<std::uint32_t>& steps)
{
    // The felt's tiles leave nothing of the white showing; cutting what they
    // hide out of the block spares a pass over every pixel of it.
    uncovered_.assign(1, area);
    // The white lies under every step, so what any of them hides can be cut, whatever their order.
    // This relies on Replay drawing the same steps over the same area afterwards.
    for (std::uint32_t i : steps) {
        const SDL_Rect hidden = backdrop_[i].Hides();
        if (hidden.w <= 0)
            continue;
        if (!Cut(uncovered_, hidden)) {
            uncovered_.assign(1, area);
            break;
        }
        if (uncovered_.empty())
            return;
    }
    for (const SDL_Rect& r : uncovered_)
        FillWhite(r);
}

// The steps must be those that meet the area, as StepsMeeting gives them, so the intersection is
// never empty and its result need not be checked.
void SdlStageRenderer::Replay(const SDL_Rect& area, const std::vector<std::uint32_t>& steps)
{
    for (std::uint32_t i : steps) {
        const BackdropStep& step = backdrop_[i];
        SDL_Rect visible;
        SDL_IntersectRect(&step.Visible, &area, &visible);
        if (step.Picture)
            drawing_->Copy(*step.Picture, step.Dst, step.Alpha, visible);
        else
            drawing_->Fill(step.Dst, step.Fill, step.Alpha, visible);
    }
}

const std::vector<SDL_Rect>& SdlStageRenderer::Render(Stage& stage)
{
    if (target_ && SdlPixels::Drawable(target_))
        return Draw(stage, nullptr);
    const BlockShow blit = [this](const SDL_Rect& area, SDL_Surface* pixels) {
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into the one it is
        // given.
        SDL_Rect to = area;
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pixels, nullptr, target_, &to);
    };
    return Draw(stage, &blit);
}

const std::vector<SDL_Rect>& SdlStageRenderer::Render(Stage& stage, const BlockShow& show)
{
    return Draw(stage, &show);
}

const std::vector<SDL_Rect>& SdlStageRenderer::Draw(Stage& stage, const BlockShow* show)
{
    // This takes the damage away from the stage, so everything in the frame must be drawn in this
    // call.
    StageFrame frame = stage.TakeFrame();
    const SDL_Rect surface{0, 0, width_, height_};
    if (full_)
        frame.Areas = {ToPixels(surface)};
    if (!frame.Backdrop) {
        if (!backdrop_.empty()) {
            backdrop_.clear();
            IndexBackdrop();
        }
        // Forgotten along with the steps, so that the same panel coming back as backdrop is
        // recorded again.
        recorded_ = nullptr;
    } else if (full_ || frame.Backdrop != recorded_ || !frame.BackdropAreas.empty()) {
        Record(stage, *frame.Backdrop);
    }
    // With text in the backdrop its steps are incomplete, so each block walks the whole stage
    // instead.
    const bool replay = frame.Backdrop && !backdropHasText_;
    drawn_.clear();
    if (!show)
        drawing_->SetTarget(target_);
    for (const auto& damaged : frame.Areas) {
        SDL_Rect area;
        SDL_Rect wanted = ToSdl(damaged);
        if (!SDL_IntersectRect(&wanted, &surface, &area))
            continue;
        if (!show) {
            DrawBlock(stage, frame, area, replay);
        } else {
            // A width of 800 with 65536 pixels allows 81 rows, so an area 200 high goes in strips
            // of 81, 81 and 38. An area wider than the limit still advances one row at a time.
            const int rows = std::max(1, stripPixels_ / area.w);
            for (int y = area.y; y < area.y + area.h; y += rows) {
                const SDL_Rect strip{area.x, y, area.w, std::min(rows, area.y + area.h - y)};
                // The buffer only grows, and must do so before the surface is made, since the
                // surface points into it and a later resize could move it.
                scratch_.resize(std::max(scratch_.size(), std::size_t(strip.w) * std::size_t(strip.h)));
                SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), strip.w, strip.h, 32,
                                                                         strip.w * 4, SDL_PIXELFORMAT_RGB888);
                if (!pixels)
                    throw std::runtime_error(std::string("cannot draw a block: ") + SDL_GetError());
                // The strip's corner goes along because steps are in whole-surface coordinates
                // while this surface starts at that corner.
                drawing_->SetTarget(pixels, {strip.x, strip.y});
                DrawBlock(stage, frame, strip, replay);
                (*show)(strip, pixels);
                SDL_FreeSurface(pixels);
            }
        }
        drawn_.push_back(area);
    }
    full_ = false;
    // Only after the last block, as kept text steps point at renderings that last until here.
    drawing_->EndFrame();
    return drawn_;
}

void SdlStageRenderer::DrawBlock(Stage& stage, const StageFrame& frame, const SDL_Rect& area, bool replay)
{
    // What lies above the backdrop is taken first and drawn last, so that
    // nothing is drawn where something opaque drawn later covers it: in a
    // column of cards each card hides most of the one under it, and the
    // cards hide the felt.
    above_.clear();
    // Given no text flag, so texts become steps too and take part in the covering.
    Painter recorder(*drawing_, area, &above_);
    const PixelRect block = ToPixels(area);
    if (replay)
        DrawStageArea(stage, recorder, block, StageLayers::AboveBackdrop, frame.Backdrop);
    else
        DrawStageArea(stage, recorder, block);

    // From the top down, what each step leaves showing of the steps under
    // it. Every pixel hidden is still drawn by the last step that hides it,
    // which gives it the same value whatever lies under it; a step may draw
    // more than it must, never less.
    constexpr std::size_t MostCovers = 16;
    covers_.clear();
    shown_.clear();
    showing_.assign(above_.size() + 1, 0);
    for (std::size_t i = above_.size(); i-- > 0;) {
        const BackdropStep& step = above_[i];
        // Taken before the step's own cover is added, so that a step is cut only by those above it
        // and not by itself.
        LeftShowing(step.Visible, visibleParts_);
        showing_[i] = std::uint32_t(shown_.size());
        shown_.insert(shown_.end(), visibleParts_.begin(), visibleParts_.end());
        // Covers past the limit are left out, which only means that more is drawn than needed.
        if (const SDL_Rect hidden = step.Hides(); hidden.w > 0 && covers_.size() < MostCovers)
            covers_.push_back(hidden);
    }
    showing_[above_.size()] = std::uint32_t(shown_.size());

    LeftShowing(area, backdropParts_);
    for (const SDL_Rect& part : backdropParts_) {
        if (replay) {
            // Refers to meeting_, which neither of the next two calls changes.
            const auto& steps = StepsMeeting(part);
            FillWhiteUnderBackdrop(part, steps);
            Replay(part, steps);
        } else {
            // Here any backdrop is among the steps in above_, so only the white is left to lay
            // down.
            FillWhite(part);
        }
    }
    // Each step's parts were filed from the top down; they are drawn from the bottom up.
    for (std::size_t i = 0; i < above_.size(); ++i) {
        const BackdropStep& step = above_[i];
        // With one part for step 2, two for step 1 and one for step 0, showing_ is 3, 1, 0 and a
        // closing 4: step 1 has parts 1 and 2, step 0 has part 3.
        const std::uint32_t first = showing_[i], end = i == 0 ? showing_[above_.size()] : showing_[i - 1];
        for (std::uint32_t k = first; k < end; ++k) {
            if (step.Picture)
                drawing_->Copy(*step.Picture, step.Dst, step.Alpha, shown_[k]);
            else
                drawing_->Fill(step.Dst, step.Fill, step.Alpha, shown_[k]);
        }
    }
}

void SdlStageRenderer::RenderWhole(const Stage& stage)
{
    // Into a surface of the stage's size, whatever the target.
    SDL_Surface* whole = target_;
    if (!SdlPixels::Drawable(target_))
        whole = SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, SDL_PIXELFORMAT_RGB888);
    // Draw points the drawing at its own surface again before it draws, so a temporary one set
    // here is not used after it is freed.
    drawing_->SetTarget(whole);
    SDL_Rect area, surface{0, 0, whole->w, whole->h},
        onStage = ToSdl(PixelRect::Around(0, 0, stage.StageWidth(), stage.StageHeight()));
    // Covers the whole surface, as the surface may be larger than the stage.
    FillWhite(surface);
    if (SDL_IntersectRect(&surface, &onStage, &area)) {
        Painter painter(*drawing_, area);
        DrawStage(stage, painter);
    }
    drawing_->EndFrame();
    if (whole != target_) {
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole, nullptr, target_, nullptr);
        SDL_FreeSurface(whole);
    }
}
