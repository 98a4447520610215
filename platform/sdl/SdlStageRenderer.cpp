#include "platform/sdl/SdlStageRenderer.h"

#include "platform/Stage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
SDL_Rect ToSdl(const PixelRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

PixelRect ToPixels(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

bool Meet(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

// Draws the operations of a walk straight onto the surface, each cut to the
// block being drawn; or, given a list, keeps the fills and copies there
// instead of drawing them.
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
        if (Visible(SdlDrawTarget::Pixels(box), clip).w <= 0 || SdlDrawTarget::Alpha(opacity) == 0)
            return;
        if (text_) {
            *text_ = true;
            return;
        }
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
    std::vector<BackdropStep>* steps_;
    bool* text_;
};

SdlStageRenderer::SdlStageRenderer(SDL_Surface* target) : target_(nullptr)
{
    drawing_ = std::make_unique<SdlDrawTarget>(target);
    SetTarget(target);
}

SdlStageRenderer::~SdlStageRenderer()
{
    if (own_)
        SDL_FreeSurface(own_);
}

void SdlStageRenderer::SetTarget(SDL_Surface* target)
{
    target_ = target;
    if (own_)
        SDL_FreeSurface(own_);
    own_ = nullptr;
    canvas_ = target;
    if (!SdlPixels::Drawable(target)) {
        own_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!own_)
            throw std::runtime_error(std::string("cannot draw into the surface: ") + SDL_GetError());
        canvas_ = own_;
    }
    drawing_->SetTarget(canvas_);
    full_ = true;
}

void SdlStageRenderer::FillWhite(const SDL_Rect& area) { SdlPixels::Fill(canvas_, area, 255, 255, 255, 255); }

void SdlStageRenderer::Show(const SDL_Rect& area)
{
    if (!own_)
        return;
    SDL_Rect from = area, to = area;
    SDL_SetSurfaceBlendMode(own_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(own_, &from, target_, &to);
}

void SdlStageRenderer::Record(const Stage& stage, const Panel& backdrop)
{
    backdrop_.clear();
    backdropHasText_ = false;
    const SDL_Rect surface{0, 0, canvas_->w, canvas_->h};
    Painter recorder(*drawing_, surface, &backdrop_, &backdropHasText_);
    DrawStageArea(stage, recorder, ToPixels(surface), StageLayers::Backdrop, &backdrop);
    recorded_ = &backdrop;
}

void SdlStageRenderer::FillWhiteUnderBackdrop(const SDL_Rect& area)
{
    // The felt's tiles leave nothing of the white showing; cutting what they
    // hide out of the block spares a pass over every pixel of it.
    constexpr std::size_t MostPieces = 64;
    uncovered_.assign(1, area);
    for (const auto& step : backdrop_) {
        if (!step.Covers() || !Meet(step.Visible, area))
            continue;
        pieces_.clear();
        for (const SDL_Rect& r : uncovered_) {
            if (!Meet(r, step.Visible)) {
                pieces_.push_back(r);
                continue;
            }
            // What of r lies above, below, left and right of the step.
            const SDL_Rect& v = step.Visible;
            const int top = std::max(r.y, v.y), bottom = std::min(r.y + r.h, v.y + v.h);
            const SDL_Rect around[] = {
                {r.x, r.y, r.w, top - r.y},
                {r.x, bottom, r.w, r.y + r.h - bottom},
                {r.x, top, v.x - r.x, bottom - top},
                {v.x + v.w, top, r.x + r.w - v.x - v.w, bottom - top},
            };
            for (const SDL_Rect& piece : around)
                if (piece.w > 0 && piece.h > 0)
                    pieces_.push_back(piece);
        }
        uncovered_.swap(pieces_);
        if (uncovered_.empty())
            return;
        if (uncovered_.size() > MostPieces) {
            uncovered_.assign(1, area);
            break;
        }
    }
    for (const SDL_Rect& r : uncovered_)
        FillWhite(r);
}

void SdlStageRenderer::Replay(const SDL_Rect& area)
{
    for (const auto& step : backdrop_) {
        if (!Meet(step.Visible, area))
            continue;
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
    StageFrame frame = stage.TakeFrame();
    const SDL_Rect surface{0, 0, canvas_->w, canvas_->h};
    if (full_)
        frame.Areas = {ToPixels(surface)};
    if (!frame.Backdrop) {
        backdrop_.clear();
        recorded_ = nullptr;
    } else if (full_ || frame.Backdrop != recorded_ || !frame.BackdropAreas.empty()) {
        Record(stage, *frame.Backdrop);
    }
    const bool replay = frame.Backdrop && !backdropHasText_;
    drawn_.clear();
    for (const auto& damaged : frame.Areas) {
        SDL_Rect area;
        SDL_Rect wanted = ToSdl(damaged);
        if (!SDL_IntersectRect(&wanted, &surface, &area))
            continue;
        Painter painter(*drawing_, area);
        if (replay) {
            FillWhiteUnderBackdrop(area);
            Replay(area);
            DrawStageArea(stage, painter, damaged, StageLayers::AboveBackdrop, frame.Backdrop);
        } else {
            FillWhite(area);
            DrawStageArea(stage, painter, damaged);
        }
        Show(area);
        drawn_.push_back(area);
    }
    full_ = false;
    drawing_->EndFrame();
    return drawn_;
}

void SdlStageRenderer::RenderWhole(const Stage& stage)
{
    SDL_Rect area, surface{0, 0, canvas_->w, canvas_->h},
        onStage = ToSdl(PixelRect::Around(0, 0, stage.StageWidth(), stage.StageHeight()));
    FillWhite(surface);
    if (SDL_IntersectRect(&surface, &onStage, &area)) {
        Painter painter(*drawing_, area);
        DrawStage(stage, painter);
    }
    Show(surface);
    drawing_->EndFrame();
}
