#include "toolkit/SimpleCarouselControl.h"

#include "common/BindWeak.h"
#include "platform/Label.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"
#include "toolkit/Timings.h"

#include <algorithm>
#include <cmath>

using SCE = SupportsContainerExtensions;

namespace {
constexpr Color OverlayFill = 0xFFFF0000u;
using Entry = SimpleCarouselControl_Entry;

// Whether the panel holds, after its first `skip` children, each entry's part
// in the entries' order and nothing else.
template <class Part>
bool StandInOrder(const Panel& panel, std::size_t skip, const std::vector<std::shared_ptr<Entry>>& entries,
                  std::shared_ptr<Part> Entry::*part)
{
    const auto& children = panel.Children();
    if (children.size() != skip + entries.size())
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (children[skip + i] != (*entries[i]).*part)
            return false;
    return true;
}
} // namespace

std::shared_ptr<SimpleCarouselControl> SimpleCarouselControl::Create(int DefaultWidth, int DefaultHeight)
{
    auto carousel = std::shared_ptr<SimpleCarouselControl>(new SimpleCarouselControl(DefaultWidth, DefaultHeight));
    carousel->Timer =
        LumivexSharedExtensions::AtInterval(Timings::CarouselStepMs, BindWeak(carousel, &SimpleCarouselControl::Step));
    return carousel;
}

SimpleCarouselControl::SimpleCarouselControl(int width, int height)
    : defaultWidth_(width), defaultHeight_(height), container_(Canvas::Create()), contentContainer_(Canvas::Create()),
      caption_(CreateLabel(width)), overlay_(Canvas::Create())
{
    SCE::SizeTo(container_, width, height);
    SCE::AttachTo(SCE::SizeTo(contentContainer_, width, height), container_);

    caption_->SetHeight(CaptionHeight);
    caption_->SetText("");
    // Cut towards zero, as whole-number division does: 184 for 400 and for
    // 401, 0 for 31.
    SCE::AttachTo(SCE::MoveTo(caption_, 0, (height - CaptionHeight) / 2), container_);

    SCE::SizeTo(overlay_, width, height);
    // Invisible, but it takes the pointer over the whole carousel.
    auto catcher = Rectangle::Create();
    catcher->SetFill(std::make_shared<SolidColorBrush>(OverlayFill));
    catcher->SetOpacity(0);
    SCE::AttachTo(SCE::SizeTo(catcher, width, height), overlay_);
}

SimpleCarouselControl::~SimpleCarouselControl()
{
    // Nothing is left to turn; let the event loop drop the timer.
    if (Timer)
        Timer->Stop();
}

void SimpleCarouselControl::AddEntry(const std::shared_ptr<SimpleCarouselControl_EntryInfo>& info)
{
    auto entry = std::make_shared<SimpleCarouselControl_Entry>();

    // The pictures are made before anything is attached, so that a picture
    // that is not registered fails without leaving half an entry on screen.
    auto shadow = SCE::SizeTo(Image::Create(ShadowSource), ShadowWidth, ShadowHeight);
    auto ps = SCE::SizeTo(Image::Create(SelectionSource), SelectionWidth, SelectionHeight);
    auto picture = SCE::SizeTo(Image::Create(info->Source), PictureWidth, PictureHeight);
    picture->SetCursor(Cursor::Hand);

    auto pc = SCE::AttachTo(SCE::SizeTo(Canvas::Create(), EntryWidth, EntryHeight), contentContainer_);
    SCE::AttachTo(shadow, pc);
    SCE::AttachTo(ps, pc);
    SCE::AttachTo(picture, pc);

    auto hit = Rectangle::Create();
    hit->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    hit->SetCursor(Cursor::Hand);
    hit->SetOpacity(0);
    SCE::AttachTo(SCE::SizeTo(hit, PictureWidth, PictureHeight), overlay_);

    LumivexSharedExtensions::Hide(ps);

    entry->pc = pc;
    entry->shadow = shadow;
    entry->ps = ps;
    entry->picture = picture;
    entry->Overlay = hit;
    entry->Info = info;
    std::weak_ptr<SimpleCarouselControl> weakSelf = shared_from_this();
    std::weak_ptr<SimpleCarouselControl_Entry> weakEntry = entry;
    entry->Tick = [weakSelf, weakEntry] {
        auto self = weakSelf.lock();
        auto e = weakEntry.lock();
        if (self && e)
            self->Place(*e);
    };

    hit->TouchDown.Add([weakEntry](const TouchEventArgs&) {
        if (auto e = weakEntry.lock())
            Choose(e);
    });
    // Touch moves and ends are only taken, so that a touch stays with the entry.
    hit->TouchMove.Add([](const TouchEventArgs&) {});
    hit->TouchUp.Add([](const TouchEventArgs&) {});
    hit->MouseLeftButtonUp.Add([weakEntry](const MouseEventArgs& args) {
        args.Handled = true;
        if (auto e = weakEntry.lock())
            Choose(e);
    });
    hit->MouseLeave.Add([weakSelf, weakEntry](const MouseEventArgs&) {
        auto self = weakSelf.lock();
        auto e = weakEntry.lock();
        if (self && e)
            self->OnLeaveCaption(e);
    });
    hit->MouseEnter.Add([weakSelf, weakEntry](const MouseEventArgs&) {
        auto self = weakSelf.lock();
        auto e = weakEntry.lock();
        if (self && e)
            self->OnEnter(e);
    });
    hit->MouseLeave.Add([weakSelf, weakEntry](const MouseEventArgs&) {
        auto self = weakSelf.lock();
        auto e = weakEntry.lock();
        if (self && e)
            self->OnLeaveEntry(e);
    });

    entries_.push_back(entry);
    entry->Tick();
}

void SimpleCarouselControl::Place(SimpleCarouselControl_Entry& entry)
{
    const double p = entry.Info->Position;
    const double k = (std::sin(p) + 3) / 4;
    entry.o = k;
    entry.placedAt = p;
    entry.Info->Position = p + speed_ * k;
    // The ellipse is centred in the control, H / 4 down; nothing is rounded.
    const double h = defaultHeight_;
    entry.cy = std::sin(p) * (h / 2) / 2 + h / 2;
    // While the carousel is hidden its pictures are not moved at each step:
    // they are put where the last step placed them when it is shown again.
    if (shown_)
        Lay(entry);
}

void SimpleCarouselControl::Lay(SimpleCarouselControl_Entry& entry)
{
    const double p = entry.placedAt;
    const double k = entry.o;
    if (!entry.IsHot)
        entry.picture->SetOpacity(k);

    SCE::SizeTo(entry.pc, EntryWidth * k, EntryHeight * k);
    SCE::SizeTo(entry.Overlay, PictureWidth * k, PictureHeight * k);
    SCE::SizeTo(entry.shadow, ShadowWidth * k, ShadowHeight * k);
    SCE::SizeTo(entry.picture, PictureWidth * k, PictureHeight * k);
    SCE::SizeTo(entry.ps, SelectionWidth * k, SelectionHeight * k);

    // Half-axes (W - 160) / 2 across and H / 4 down.
    const double w = defaultWidth_;
    const double x = std::cos(p) * (w - EllipseMargin) / 2 + w / 2;
    const double y = entry.cy;

    const double left = x - EntryWidth * k / 2;
    const double top = y - EntryHeight * k / 2;
    SCE::MoveTo(entry.pc, left, top);
    SCE::MoveTo(entry.shadow, Inset * k, Inset * k);
    SCE::MoveTo(entry.picture, Inset * k, Inset * k);
    SCE::MoveTo(entry.ps, 0, 0);
    SCE::MoveTo(entry.Overlay, left + Inset * k, top + Inset * k);
}

void SimpleCarouselControl::Step()
{
    // Kept from step to step, so that a step asks nothing of the heap.
    auto& entries = order_;
    entries.assign(entries_.begin(), entries_.end());
    for (const auto& e : entries)
        e->Tick();
    // Stable: entries at the same height keep the order they were added in.
    // An insertion sort: there are only a few.
    for (std::size_t i = 1; i < entries.size(); ++i)
        for (std::size_t j = i; j > 0 && entries[j]->cy < entries[j - 1]->cy; --j)
            std::swap(entries[j], entries[j - 1]);
    // Re-attach lowest-on-screen last, so the entry in front is drawn on top.
    // While the pointer is on an entry the hit targets keep their order, so
    // the target under it does not slip away beneath another. Two entries
    // change places only a few times a turn; attaching them again in the
    // order they already stand in would change nothing, and takes every
    // entry out of the drawing and puts it back, 30 times a second, hidden
    // or not.
    const bool restackTargets = overlayReorderingEnabled_ && !StandInOrder(*overlay_, 1, entries, &Entry::Overlay);
    const bool restackPictures = !StandInOrder(*contentContainer_, 0, entries, &Entry::pc);
    for (const auto& e : entries) {
        if (restackTargets)
            SCE::AttachTo(SCE::Orphanize(e->Overlay), overlay_);
        if (restackPictures)
            SCE::AttachTo(SCE::Orphanize(e->pc), contentContainer_);
    }
}

void SimpleCarouselControl::OnEnter(const std::shared_ptr<SimpleCarouselControl_Entry>& entry)
{
    overlayReorderingEnabled_ = false;
    if (entry->Info->MouseEnter)
        entry->Info->MouseEnter();
    Hover.Raise(entry->Info);
    if (entry->Info->Text)
        caption_->SetText(*entry->Info->Text);
    entry->IsHot = true;
    speed_ = HotSpeed;
    entry->shadow->SetOpacity(1);
    entry->picture->SetOpacity(1);
    for (const auto& e : entries_)
        LumivexSharedExtensions::Show(e->ps, e == entry);
}

void SimpleCarouselControl::OnLeaveCaption(const std::shared_ptr<SimpleCarouselControl_Entry>& entry)
{
    overlayReorderingEnabled_ = true;
    if (entry->Info->Text)
        caption_->SetText("");
    // An Idle handler may put its own text back.
    Idle.Raise();
}

void SimpleCarouselControl::OnLeaveEntry(const std::shared_ptr<SimpleCarouselControl_Entry>& entry)
{
    if (entry->Info->MouseLeave)
        entry->Info->MouseLeave();
    entry->IsHot = false;
    entry->shadow->SetOpacity(entry->o);
    entry->picture->SetOpacity(entry->o);
    speed_ = IdleSpeed;
    LumivexSharedExtensions::Hide(entry->ps);
}

void SimpleCarouselControl::Choose(const std::shared_ptr<SimpleCarouselControl_Entry>& entry)
{
    if (entry->Info->Click)
        entry->Info->Click();
}

void SimpleCarouselControl::Show()
{
    if (!shown_) {
        shown_ = true;
        for (const auto& e : entries_)
            Lay(*e);
    }
    LumivexSharedExtensions::Show(container_);
    LumivexSharedExtensions::Show(overlay_);
}

void SimpleCarouselControl::Hide()
{
    shown_ = false;
    LumivexSharedExtensions::Hide(container_);
    LumivexSharedExtensions::Hide(overlay_);
}
