#pragma once

#include "common/BindingList.h"
#include "game/GameMenuOption.h"
#include "platform/Element.h"
#include "toolkit/DelayedMouseEvents.h"
#include "toolkit/ISupportsContainer.h"
#include "toolkit/NumericTransmitter.h"
#include "toolkit/SimpleCarouselControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The menu that hangs from the top edge of the table. Shown, a half-black
// shade covers the top two thirds of the table and fades out over a band of
// rows below it, and the carousel turns the options' pictures under the
// prompt. Hidden, it has slid up and left only the band, invisible but still
// taking the pointer: a pointer resting there brings the menu back, if
// ValidateShow agrees; one that stays off the menu sends it away, if
// ValidateHide agrees.
class GameMenu : public ISupportsContainer, public std::enable_shared_from_this<GameMenu> {
public:
    // stage, whose width the shade follows, may be null. A negative
    // ShadowHeight fails in the gradient.
    static std::shared_ptr<GameMenu> Create(int Width, int Height, int ShadowHeight,
                                            const std::shared_ptr<Element>& stage);

    // Shade levels in hundredths: idle, and while a picture is hovered.
    static constexpr int IdleShadowOpacity = 50;
    static constexpr int HotShadowOpacity = 70;
    static constexpr double CaptionFontSize = 36;
    static constexpr int CaptionHeight = 60;

    std::shared_ptr<Canvas> Container() const override { return container_; }
    std::shared_ptr<SimpleCarouselControl> Carousel() const { return carousel_; }

    std::string IdleText = "Select a difficulty for a new game!";
    // Every option appended here gets its carousel entry before the append
    // returns; one whose entry cannot be made (its picture is not
    // registered) is taken out again and the append fails. Removing one
    // leaves its entry turning.
    BindingList<GameMenuOption> Options;
    // Slide the menu into and out of view. The pointer runs the actions made
    // here even if these fields are replaced.
    std::function<void()> Show;
    std::function<void()> Hide;
    // Asked at each pointer arrival and departure; false lets it pass
    // without showing or hiding the menu.
    std::function<bool()> ValidateShow = [] { return true; };
    std::function<bool()> ValidateHide = [] { return true; };

    void Add(const std::shared_ptr<GameMenuOption>& option) { Options.Add(option); }

    // The options in order.
    auto begin() const { return Options.begin(); }
    auto end() const { return Options.end(); }

private:
    GameMenu() = default;
    void AddCarouselEntry(const std::shared_ptr<GameMenuOption>& option);
    void FollowStage(const Element& stage);

    int contentHeight_ = 0;
    std::shared_ptr<Canvas> container_;
    std::shared_ptr<Canvas> shadowContainer_;
    std::shared_ptr<Rectangle> shadowContainerFill_;
    std::vector<std::shared_ptr<Rectangle>> shadowbottom_;
    std::shared_ptr<SimpleCarouselControl> carousel_;
    int shadowOpacity_ = IdleShadowOpacity;
    NumericTransmitter::Action animatedShadowOpacity_;
    NumericTransmitter::Action animatedTop_;
    std::shared_ptr<DelayedMouseEvents> delayedMouseEvents_;
    // Carousel entries are for good, so the options they choose live as
    // long as the menu, in Options or not.
    std::vector<std::shared_ptr<GameMenuOption>> chosenBy_;
};
