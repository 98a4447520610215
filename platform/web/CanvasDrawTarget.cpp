/*
 * Turns a stage's damaged areas into mw_ calls to the page. DrawFrame opens an area, passes this
 * object to DrawStageArea as the target, and closes the area again. In between, area_ tells
 * FillRect and DrawPicture what they can skip or leave unclipped. LoadPictures must run first, as
 * DrawPicture finds its pictures by the ids given out there.
 */
#include "platform/web/CanvasDrawTarget.h"

#include "platform/Assets.h"
#include "platform/web/WebRuntime.h"

#include <algorithm>

namespace {
// Drops the top byte, so 0xFFC03030 becomes 0xC03030; transparency reaches the page through the
// separate opacity argument.
int Rgb(Color c) { return static_cast<int>(c & 0xFFFFFFu); }

int AlignmentCode(TextAlignment a)
{
    switch (a) {
    case TextAlignment::Right:
        return 1;
    case TextAlignment::Center:
        return 2;
    default:
        return 0;
    }
}
} // namespace

void CanvasDrawTarget::LoadPictures()
{
    for (const auto& path : Assets::Paths()) {
        const Asset* asset = Assets::Find(path);
        if (!asset || asset->Kind != AssetKind::Picture)
            continue;
        // Read before the path is inserted, so the first picture gets id 1.
        int id = static_cast<int>(pictureIds_.size()) + 1;
        pictureIds_[path] = id;
        mw_load_picture(id, path.data(), static_cast<int>(path.size()), asset->Bytes.data(),
                        static_cast<int>(asset->Bytes.size()));
    }
}

void CanvasDrawTarget::DrawFrame(const Stage& stage, const StageFrame& frame)
{
    const PixelRect onStage = PixelRect::Around(0, 0, stage.StageWidth(), stage.StageHeight());
    for (const auto& damaged : frame.Areas) {
        PixelRect area = damaged.Intersect(onStage);
        if (area.Empty())
            continue;
        if (!frame.Backdrop) {
            BeginArea(area, Layer::Screen);
            DrawStageArea(stage, *this, area);
            EndArea();
            continue;
        }
        // One overlapping backdrop change is enough to redraw the backdrop for this entire area,
        // not just the overlap.
        bool stale = std::any_of(frame.BackdropAreas.begin(), frame.BackdropAreas.end(),
                                 [&](const PixelRect& a) { return a.Intersects(area); });
        if (stale) {
            // Must come before the screen pass below, which starts as a copy of the backdrop and
            // would otherwise show the old one.
            BeginArea(area, Layer::Backdrop);
            DrawStageArea(stage, *this, area, StageLayers::Backdrop, frame.Backdrop);
            EndArea();
        }
        BeginArea(area, Layer::ScreenOverBackdrop);
        DrawStageArea(stage, *this, area, StageLayers::AboveBackdrop, frame.Backdrop);
        EndArea();
    }
}

void CanvasDrawTarget::BeginArea(const PixelRect& area, Layer layer)
{
    area_ = area;
    mw_begin_area(area.Left, area.Top, area.Width(), area.Height(), static_cast<int>(layer));
}

void CanvasDrawTarget::EndArea()
{
    mw_end_area();
    area_ = {};
}

// With area 0,0,100,100, a drawing at 80,80 sized 50 by 50 is cut to 20 by 20. A clip of
// 0,0,100,100 holds that part, so the result is false; a clip of 0,0,90,90 does not, so it is
// true. False also comes back when nothing is visible, so callers must test visible first.
bool CanvasDrawTarget::NeedsClip(const Rect& drawn, const std::optional<Rect>& clip, bool& visible) const
{
    Rect inArea =
        drawn.Intersect({double(area_.Left), double(area_.Top), double(area_.Width()), double(area_.Height())});
    visible = !inArea.Empty();
    if (!clip || !visible)
        return false;
    return !(clip->X <= inArea.X && clip->Y <= inArea.Y && inArea.X + inArea.Width <= clip->X + clip->Width &&
             inArea.Y + inArea.Height <= clip->Y + clip->Height);
}

void CanvasDrawTarget::FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip)
{
    bool visible = false;
    bool clipped = NeedsClip(r, clip, visible);
    if (!visible)
        return;
    Rect c = clipped ? *clip : Rect{};
    mw_fill_rect(r.X, r.Y, r.Width, r.Height, Rgb(color), opacity, clipped ? 1 : 0, c.X, c.Y, c.Width, c.Height);
}

void CanvasDrawTarget::DrawPicture(const std::string& path, const Rect& r, double opacity,
                                   const std::optional<Rect>& clip)
{
    auto it = pictureIds_.find(path);
    // A path that LoadPictures did not register draws nothing.
    if (it == pictureIds_.end())
        return;
    bool visible = false;
    bool clipped = NeedsClip(r, clip, visible);
    if (!visible)
        return;
    Rect c = clipped ? *clip : Rect{};
    mw_draw_picture(it->second, r.X, r.Y, r.Width, r.Height, opacity, clipped ? 1 : 0, c.X, c.Y, c.Width, c.Height);
}

// Unlike the other two operations, this passes on whatever clip it is given and does not test the
// box against the area.
void CanvasDrawTarget::DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip)
{
    Rect c = clip.value_or(Rect{});
    mw_draw_text(text.Text.data(), static_cast<int>(text.Text.size()), text.PixelSize, Rgb(text.Foreground),
                 AlignmentCode(text.Alignment), box.X, box.Y, box.Width, box.Height, opacity, clip ? 1 : 0, c.X, c.Y,
                 c.Width, c.Height);
}

std::pair<double, double> CanvasDrawTarget::Measure(int pixelSize, const std::string& text)
{
    // Filled in by the page and returned in the same order.
    double out[2] = {0, 0};
    mw_measure_text(text.data(), static_cast<int>(text.size()), pixelSize, out);
    return {out[0], out[1]};
}
