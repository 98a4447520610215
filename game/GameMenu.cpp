/*
 * Assembles the menu from a shade, a carousel and two animated numbers, then wires pointer and
 * carousel events to them. Create does the building; afterwards the work happens in callbacks, and
 * those that use the menu hold it weakly, because the menu, its parts or the stage store them.
 * Hover and Idle record the wanted shade in shadowOpacity_, and Show plays it back. Appended
 * options reach AddCarouselEntry, which needs the carousel, so that subscription comes after the
 * carousel is made.
 */
#include "game/GameMenu.h"

#include "common/BindWeak.h"
#include "common/BindingListExtensions.h"
#include "toolkit/DelayedMouseEventsExtensions.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/NumericEmitter.h"
#include "toolkit/SupportsContainerExtensions.h"

using SCE = SupportsContainerExtensions;

std::shared_ptr<GameMenu> GameMenu::Create(int Width, int Height, int ShadowHeight,
                                           const std::shared_ptr<Element>& stage)
{
    // The constructor is private, which rules out make_shared.
    auto menu = std::shared_ptr<GameMenu>(new GameMenu());
    std::weak_ptr<GameMenu> weak = menu;

    // The menu darkens the top two thirds of the table.
    const int c = Height * 2 / 3;
    // A Height of 600 gives 400, and with a ShadowHeight of 40 the canvas is 440 high; the same
    // 400 is how far Hide slides it up.
    menu->contentHeight_ = c;

    menu->container_ = SCE::SizeTo(Canvas::Create(), Width, c + ShadowHeight);
    menu->shadowContainer_ = SCE::AttachTo(SCE::SizeTo(Canvas::Create(), Width, c + ShadowHeight), menu->container_);
    menu->shadowContainer_->SetOpacity(IdleShadowOpacity / 100.0);
    menu->shadowContainerFill_ = Rectangle::Create();
    menu->shadowContainerFill_->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    SCE::AttachTo(SCE::MoveTo(SCE::SizeTo(menu->shadowContainerFill_, Width, c), 0, 0), menu->shadowContainer_);
    int i = 0;
    for (Color color : LumivexSharedExtensions::ToTransparentGradient(Colors::Black, ShadowHeight)) {
        // Fills are drawn opaque, so the fade is carried by the opacity.
        auto row = Rectangle::Create();
        row->SetFill(std::make_shared<SolidColorBrush>(color));
        row->SetOpacity(Colors::Alpha(color) / 255.0);
        // Each row lies one pixel below the one before, starting where the solid part ends: with c
        // 400, at 400, then 401.
        SCE::AttachTo(SCE::MoveTo(SCE::SizeTo(row, Width, 1), 0, c + i++), menu->shadowContainer_);
        menu->shadowbottom_.push_back(row);
    }

    if (stage) {
        stage->SizeChanged.Add([weak, weakStage = std::weak_ptr(stage)] {
            auto self = weak.lock();
            auto s = weakStage.lock();
            if (self && s)
                self->FollowStage(*s);
        });
    }

    menu->carousel_ = SCE::MoveContainerTo(SimpleCarouselControl::Create(Width, c), 0, 0);
    auto caption = menu->carousel_->Caption();
    caption->SetFontSize(CaptionFontSize);
    caption->SetHeight(CaptionHeight);
    caption->SetText(menu->IdleText);

    // Takes the level in hundredths, so 70 becomes an opacity of 0.7; only the first number of the
    // pair is used.
    menu->animatedShadowOpacity_ = NumericEmitter::Of([shade = std::weak_ptr(menu->shadowContainer_)](int x, int) {
                                       if (auto s = shade.lock())
                                           s->SetOpacity(x * 0.01);
                                   })->ToInput();
    menu->shadowOpacity_ = IdleShadowOpacity;
    menu->animatedShadowOpacity_(menu->shadowOpacity_, 0);

    menu->carousel_->Hover.Add([weak](const std::shared_ptr<SimpleCarouselControl_EntryInfo>&) {
        if (auto self = weak.lock()) {
            self->shadowOpacity_ = HotShadowOpacity;
            self->animatedShadowOpacity_(self->shadowOpacity_, 0);
        }
    });
    menu->carousel_->Idle.Add([weak] {
        if (auto self = weak.lock()) {
            self->carousel_->Caption()->SetText(self->IdleText);
            self->shadowOpacity_ = IdleShadowOpacity;
            self->animatedShadowOpacity_(self->shadowOpacity_, 0);
        }
    });

    ForEachNewItem(menu->Options, BindWeak(weak, &GameMenu::AddCarouselEntry));

    SCE::AttachContainerTo(menu->carousel_, menu->container_);
    // Attached after the carousel's own container, so that the overlay lies above it.
    SCE::AttachTo(menu->carousel_->Overlay(), menu->container_);

    menu->animatedTop_ = NumericEmitter::Of([container = std::weak_ptr(menu->container_)](int, int y) {
                             if (auto c = container.lock())
                                 SCE::MoveTo(c, 0, y);
                         })->ToInput();
    // The container and its emitter start from the same hidden place, -400 for a c of 400, which
    // leaves just the band inside the table.
    SCE::MoveTo(menu->container_, 0, -c);
    menu->animatedTop_(0, -c);

    menu->Show = [weak] {
        if (auto self = weak.lock()) {
            self->carousel_->Show();
            self->animatedTop_(0, 0);
            self->animatedShadowOpacity_(self->shadowOpacity_, 0);
        }
    };
    menu->Hide = [weak] {
        if (auto self = weak.lock()) {
            self->carousel_->Hide();
            self->animatedTop_(0, -self->contentHeight_);
            // ShadowOpacity is kept for the next Show.
            self->animatedShadowOpacity_(0, 0);
        }
    };

    auto& pointer = menu->delayedMouseEvents_ = DelayedMouseEventsExtensions::ToDelayedMouseEvents(menu->container_);
    pointer->ValidateMouseEnter = [weak] {
        auto self = weak.lock();
        // An emptied ValidateShow counts as agreement; a menu already gone refuses.
        return self && (!self->ValidateShow || self->ValidateShow());
    };
    pointer->ValidateMouseLeave = [weak] {
        auto self = weak.lock();
        return self && (!self->ValidateHide || self->ValidateHide());
    };
    pointer->MouseEnter.Add([show = menu->Show] { show(); });
    pointer->MouseLeave.Add([hide = menu->Hide] { hide(); });

    // Hidden at first: the band at the top edge stays, invisible. The shade
    // tween still holds 50, so the first Show jumps to it on its first step.
    menu->shadowContainer_->SetOpacity(0);
    return menu;
}

void GameMenu::AddCarouselEntry(const std::shared_ptr<GameMenuOption>& option)
{
    // Placed after the last option before it, from wherever that entry has
    // turned to by now.
    double p = 0;
    auto options = Options.ToArray();
    // Options already holds the new option, so the backward walk skips it and stops at the first
    // other one. A previous entry now at 2.0 with a MarginAfter of 1.5, and a MarginBefore of
    // 0.25, put the new one at 3.75; with no other option p stays 0.
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        if (*it == option)
            continue;
        const auto& previous = *it;
        p = (previous->CarouselEntry ? previous->CarouselEntry->Position : 0) + previous->MarginAfter;
        break;
    }

    auto info = std::make_shared<SimpleCarouselControl_EntryInfo>();
    info->Source = option->Source;
    info->Text = option->Text;
    info->Position = p + option->MarginBefore;
    // Click and Hyperlink are read at each choice.
    info->Click = [weakOption = std::weak_ptr(option)] {
        // Weak, because the option holds this entry through CarouselEntry and a strong pointer
        // would close a cycle; chosenBy_ keeps the option alive instead.
        auto o = weakOption.lock();
        if (!o)
            return;
        if (o->Click)
            o->Click();
        if (o->Hyperlink)
            LumivexSharedExtensions::NavigateTo(*o->Hyperlink);
    };
    try {
        carousel_->AddEntry(info);
    } catch (...) {
        // An option the carousel could not show is not kept, so that the next
        // one is placed from an entry that really turns.
        Options.Remove(option);
        throw;
    }
    // Reached only once the entry is on the carousel, so a failed option gets neither a
    // CarouselEntry nor a place in chosenBy_.
    option->CarouselEntry = info;
    chosenBy_.push_back(option);
}

void GameMenu::FollowStage(const Element& stage)
{
    // Only the shade widens; the carousel and the canvases keep their size.
    shadowContainerFill_->SetWidth(stage.Width());
    for (const auto& row : shadowbottom_)
        row->SetWidth(stage.Width());
}
