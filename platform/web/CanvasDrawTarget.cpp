#include "platform/web/CanvasDrawTarget.h"

#include "platform/Assets.h"
#include "platform/web/WebRuntime.h"

namespace {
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
        int id = static_cast<int>(pictureIds_.size()) + 1;
        pictureIds_[path] = id;
        mw_load_picture(id, path.data(), static_cast<int>(path.size()), asset->Bytes.data(),
                        static_cast<int>(asset->Bytes.size()));
    }
}

void CanvasDrawTarget::BeginFrame(Color background) { mw_begin_frame(Rgb(background)); }

void CanvasDrawTarget::FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip)
{
    Rect c = clip.value_or(Rect{});
    mw_fill_rect(r.X, r.Y, r.Width, r.Height, Rgb(color), opacity, clip ? 1 : 0, c.X, c.Y, c.Width, c.Height);
}

void CanvasDrawTarget::DrawPicture(const std::string& path, const Rect& r, double opacity,
                                   const std::optional<Rect>& clip)
{
    auto it = pictureIds_.find(path);
    if (it == pictureIds_.end())
        return;
    Rect c = clip.value_or(Rect{});
    mw_draw_picture(it->second, r.X, r.Y, r.Width, r.Height, opacity, clip ? 1 : 0, c.X, c.Y, c.Width, c.Height);
}

void CanvasDrawTarget::DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip)
{
    Rect c = clip.value_or(Rect{});
    mw_draw_text(text.Text.data(), static_cast<int>(text.Text.size()), text.PixelSize, Rgb(text.Foreground),
                 AlignmentCode(text.Alignment), box.X, box.Y, box.Width, box.Height, opacity, clip ? 1 : 0, c.X, c.Y,
                 c.Width, c.Height);
}

std::pair<double, double> CanvasDrawTarget::Measure(int pixelSize, const std::string& text)
{
    double out[2] = {0, 0};
    mw_measure_text(text.data(), static_cast<int>(text.size()), pixelSize, out);
    return {out[0], out[1]};
}
