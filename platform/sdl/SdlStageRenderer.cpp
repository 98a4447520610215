#include "platform/sdl/SdlStageRenderer.h"

#include "platform/Stage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// Past this many separate areas one rectangle around them all is cheaper.
constexpr std::size_t MaxDamageAreas = 8;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Touching(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// What is left of r once the hole is taken out: up to four rectangles.
void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out)
{
    SDL_Rect h;
    if (!SDL_IntersectRect(&r, &hole, &h)) {
        out.push_back(r);
        return;
    }
    auto add = [&out](SDL_Rect piece) {
        if (!Empty(piece))
            out.push_back(piece);
    };
    add({r.x, r.y, r.w, h.y - r.y});
    add({r.x, h.y + h.h, r.w, r.y + r.h - h.y - h.h});
    add({r.x, h.y, h.x - r.x, h.h});
    add({h.x + h.w, h.y, r.x + r.w - h.x - h.w, h.h});
}

SDL_Renderer* SoftwareRenderer(SDL_Surface* target)
{
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r)
        throw std::runtime_error(std::string("cannot draw into the surface: ") + SDL_GetError());
    return r;
}
} // namespace

bool SdlStageRenderer::Command::operator==(const Command& o) const
{
    return Kind == o.Kind && Alpha == o.Alpha && Fill == o.Fill && TextureId == o.TextureId &&
           SDL_RectEquals(&Destination, &o.Destination) && SDL_RectEquals(&Visible, &o.Visible);
}

// Takes the drawing operations down as commands instead of drawing them,
// leaving out what falls outside its clip or the surface.
class SdlStageRenderer::Recorder : public DrawTarget {
public:
    Recorder(SdlDrawTarget& drawing, std::vector<Command>& out, SDL_Rect bounds)
        : drawing_(drawing), out_(out), bounds_(bounds)
    {}

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override
    {
        Command c;
        c.Kind = Command::Kind::Fill;
        c.Fill = color & 0xFFFFFFu;
        Add(c, SdlDrawTarget::Pixels(r), opacity, clip);
    }

    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override
    {
        SDL_Rect dst = SdlDrawTarget::Pixels(r);
        if (!Visible(dst, clip))
            return;
        if (auto* picture = drawing_.Picture(path))
            Add(Texture(picture), dst, opacity, clip);
    }

    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override
    {
        if (!Visible(SdlDrawTarget::Pixels(box), clip))
            return;
        if (auto* rendered = drawing_.Text(text))
            Add(Texture(rendered), SdlDrawTarget::PlaceText(*rendered, box, text.Alignment), opacity, clip);
    }

private:
    static Command Texture(SdlDrawTarget::Texture* t)
    {
        Command c;
        c.Kind = Command::Kind::Copy;
        c.TextureId = t->Id;
        c.Texture = t;
        return c;
    }

    SDL_Rect VisiblePart(const SDL_Rect& dst, const std::optional<Rect>& clip) const
    {
        SDL_Rect v;
        if (!SDL_IntersectRect(&dst, &bounds_, &v))
            return {0, 0, 0, 0};
        if (clip) {
            SDL_Rect c = SdlDrawTarget::Pixels(*clip), inside;
            if (!SDL_IntersectRect(&v, &c, &inside))
                return {0, 0, 0, 0};
            v = inside;
        }
        return v;
    }

    bool Visible(const SDL_Rect& dst, const std::optional<Rect>& clip) const { return !Empty(VisiblePart(dst, clip)); }

    void Add(Command c, const SDL_Rect& dst, double opacity, const std::optional<Rect>& clip)
    {
        c.Alpha = SdlDrawTarget::Alpha(opacity);
        c.Destination = dst;
        c.Visible = VisiblePart(dst, clip);
        if (c.Alpha == 0 || Empty(c.Visible))
            return;
        out_.push_back(c);
    }

    SdlDrawTarget& drawing_;
    std::vector<Command>& out_;
    SDL_Rect bounds_;
};

SdlStageRenderer::SdlStageRenderer(SDL_Surface* target)
    : target_(target), renderer_(SoftwareRenderer(target)), drawing_(std::make_unique<SdlDrawTarget>(renderer_))
{}

SdlStageRenderer::~SdlStageRenderer()
{
    drawing_.reset();
    SDL_DestroyRenderer(renderer_);
}

void SdlStageRenderer::SetTarget(SDL_Surface* target)
{
    SDL_Renderer* renderer = SoftwareRenderer(target);
    drawing_->SetRenderer(renderer);
    SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    target_ = target;
    previous_.clear();
    full_ = true;
}

void SdlStageRenderer::AddDamage(const SDL_Rect& r)
{
    if (Empty(r))
        return;
    SDL_Rect area = r;
    // Fold in every area it touches, until it touches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it)
            if (Touching(*it, area)) {
                area = Union(area, *it);
                damage_.erase(it);
                merged = true;
                break;
            }
    }
    damage_.push_back(area);
    if (damage_.size() > MaxDamageAreas) {
        SDL_Rect all = damage_.front();
        for (const auto& d : damage_)
            all = Union(all, d);
        damage_ = {all};
    }
}

void SdlStageRenderer::FindDamage()
{
    damage_.clear();
    if (full_) {
        damage_.push_back({0, 0, target_->w, target_->h});
        return;
    }
    // What both frames share at their start and their end is drawn the same
    // way in both, so only the commands in between can change pixels.
    std::size_t same = 0;
    std::size_t limit = std::min(previous_.size(), current_.size());
    while (same < limit && previous_[same] == current_[same])
        ++same;
    std::size_t tail = 0;
    while (tail < limit - same && previous_[previous_.size() - 1 - tail] == current_[current_.size() - 1 - tail])
        ++tail;
    for (std::size_t i = same; i < previous_.size() - tail; ++i)
        AddDamage(previous_[i].Visible);
    for (std::size_t i = same; i < current_.size() - tail; ++i)
        AddDamage(current_[i].Visible);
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

void SdlStageRenderer::Replay(const SDL_Rect& area)
{
    // The stage's own background is white, but only where nothing opaque
    // will be drawn over it (the felt covers the whole table).
    std::vector<SDL_Rect> bare{area}, rest;
    for (const auto& c : current_) {
        bool opaque = c.Alpha == 255 && (c.Kind == Command::Kind::Fill || c.Texture->Opaque);
        if (!opaque)
            continue;
        rest.clear();
        for (const auto& b : bare)
            Subtract(b, c.Visible, rest);
        bare.swap(rest);
        if (bare.empty())
            break;
    }
    for (const auto& b : bare)
        FillWhite(b);

    for (const auto& c : current_) {
        SDL_Rect clip;
        if (!SDL_IntersectRect(&c.Visible, &area, &clip))
            continue;
        if (c.Kind == Command::Kind::Fill)
            drawing_->Fill(c.Destination, c.Fill, c.Alpha, clip);
        else
            drawing_->Copy(*c.Texture, c.Destination, c.Alpha, clip);
    }
}

const std::vector<SDL_Rect>& SdlStageRenderer::Render(const Stage& stage)
{
    current_.clear();
    Recorder recorder(*drawing_, current_, {0, 0, target_->w, target_->h});
    DrawStage(stage, recorder);
    FindDamage();
    for (const auto& area : damage_)
        Replay(area);
    SDL_RenderFlush(renderer_);
    std::swap(previous_, current_);
    full_ = false;
    drawing_->EndFrame();
    return damage_;
}
