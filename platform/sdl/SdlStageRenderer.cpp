#include "platform/sdl/SdlStageRenderer.h"

#include "platform/Stage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
SDL_Renderer* SoftwareRenderer(SDL_Surface* target)
{
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r)
        throw std::runtime_error(std::string("cannot draw into the surface: ") + SDL_GetError());
    return r;
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

PixelRect ToPixels(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

bool Meets(const std::vector<PixelRect>& areas, const PixelRect& area)
{
    return std::any_of(areas.begin(), areas.end(), [&](const PixelRect& a) { return a.Intersects(area); });
}
} // namespace

// Draws the operations of a walk straight onto the surface, each cut to the
// block being drawn.
class SdlStageRenderer::Painter : public DrawTarget {
public:
    Painter(SdlDrawTarget& drawing, SDL_Rect area) : drawing_(drawing), area_(area) {}

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override
    {
        SDL_Rect dst = SdlDrawTarget::Pixels(r);
        SDL_Rect visible = Visible(dst, clip);
        drawing_.Fill(dst, color, SdlDrawTarget::Alpha(opacity), visible);
    }

    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override
    {
        SDL_Rect dst = SdlDrawTarget::Pixels(r);
        SDL_Rect visible = Visible(dst, clip);
        if (visible.w <= 0 || SdlDrawTarget::Alpha(opacity) == 0)
            return;
        if (auto* picture = drawing_.Picture(path))
            drawing_.Copy(*picture, dst, SdlDrawTarget::Alpha(opacity), visible);
    }

    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override
    {
        if (Visible(SdlDrawTarget::Pixels(box), clip).w <= 0 || SdlDrawTarget::Alpha(opacity) == 0)
            return;
        if (auto* rendered = drawing_.Text(text)) {
            SDL_Rect dst = SdlDrawTarget::PlaceText(*rendered, box, text.Alignment);
            drawing_.Copy(*rendered, dst, SdlDrawTarget::Alpha(opacity), Visible(dst, clip));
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
};

SdlStageRenderer::SdlStageRenderer(SDL_Surface* target)
    : target_(target), renderer_(SoftwareRenderer(target)), drawing_(std::make_unique<SdlDrawTarget>(renderer_))
{}

SdlStageRenderer::~SdlStageRenderer()
{
    drawing_.reset();
    SDL_DestroyRenderer(renderer_);
    if (backdrop_)
        SDL_FreeSurface(backdrop_);
}

void SdlStageRenderer::SetTarget(SDL_Surface* target)
{
    SDL_Renderer* renderer = SoftwareRenderer(target);
    drawing_->SetRenderer(renderer);
    SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    target_ = target;
    if (backdrop_)
        SDL_FreeSurface(backdrop_);
    backdrop_ = nullptr;
    full_ = true;
}

void SdlStageRenderer::FillWhite(const SDL_Rect& area)
{
    // SDL fills with stores that go past the cache, which makes the pictures
    // drawn over the fill next much slower; plain stores keep those pixels
    // at hand.
    SDL_Rect inside;
    SDL_Rect all{0, 0, target_->w, target_->h};
    if (target_->format->BytesPerPixel != 4) {
        drawing_->Fill(area, Colors::White, 255, area);
        return;
    }
    if (!SDL_IntersectRect(&area, &all, &inside))
        return;
    SDL_RenderFlush(renderer_);
    const Uint32 white = SDL_MapRGB(target_->format, 255, 255, 255);
    SDL_LockSurface(target_);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
        std::fill_n(row + inside.x, inside.w, white);
    }
    SDL_UnlockSurface(target_);
}

void SdlStageRenderer::CopyPixels(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area)
{
    SDL_RenderFlush(renderer_);
    const int bytes = target_->format->BytesPerPixel;
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    for (int y = area.y; y < area.y + area.h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch + area.x * bytes,
                    static_cast<const Uint8*>(from->pixels) + y * from->pitch + area.x * bytes,
                    std::size_t(area.w) * bytes);
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
}

const std::vector<SDL_Rect>& SdlStageRenderer::Render(Stage& stage)
{
    StageFrame frame = stage.TakeFrame();
    const SDL_Rect surface{0, 0, target_->w, target_->h};
    if (frame.Backdrop && !backdrop_) {
        // A new picture holds nothing yet: everything is drawn into it.
        backdrop_ = SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, target_->format->BitsPerPixel,
                                                   target_->format->format);
        full_ = true;
    }
    if (full_)
        frame.Areas = {ToPixels(surface)};
    const bool keepBackdrop = frame.Backdrop && backdrop_;
    drawn_.clear();
    for (const auto& damaged : frame.Areas) {
        SDL_Rect area;
        SDL_Rect wanted = ToSdl(damaged);
        if (!SDL_IntersectRect(&wanted, &surface, &area))
            continue;
        Painter painter(*drawing_, area);
        if (!keepBackdrop) {
            FillWhite(area);
            DrawStageArea(stage, painter, damaged);
        } else {
            if (full_ || Meets(frame.BackdropAreas, damaged)) {
                FillWhite(area);
                DrawStageArea(stage, painter, damaged, StageLayers::Backdrop, frame.Backdrop);
                CopyPixels(target_, backdrop_, area);
            } else {
                CopyPixels(backdrop_, target_, area);
            }
            DrawStageArea(stage, painter, damaged, StageLayers::AboveBackdrop, frame.Backdrop);
        }
        drawn_.push_back(area);
    }
    SDL_RenderFlush(renderer_);
    full_ = false;
    drawing_->EndFrame();
    return drawn_;
}

void SdlStageRenderer::RenderWhole(const Stage& stage)
{
    SDL_Rect area, surface{0, 0, target_->w, target_->h},
        onStage = ToSdl(PixelRect::Around(0, 0, stage.StageWidth(), stage.StageHeight()));
    FillWhite(surface);
    if (SDL_IntersectRect(&surface, &onStage, &area)) {
        Painter painter(*drawing_, area);
        DrawStage(stage, painter);
    }
    SDL_RenderFlush(renderer_);
    drawing_->EndFrame();
}
