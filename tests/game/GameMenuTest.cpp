/*
 * Drives a sliding menu with a carousel of options through a headless stage and simulated time.
 * SetUp builds the menu over an 800 x 600 table; tests then call its actions or move the pointer,
 * advance the driver and read positions, opacities and captions. The helpers rely on the order of
 * the container's children: the shade, the carousel, then the overlay with the hit targets.
 * Expected step counts hold for steps of 33 ms, so changing Step changes them.
 */
#include "game/GameMenu.h"

#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Links.h"
#include "toolkit/SupportsContainerExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

class GameMenuTest : public ::testing::Test {
protected:
    static constexpr const char* Preview = "assets/Quorvane.Marlowick/Preview.png";
    static constexpr const char* Prompt = "Select a difficulty for a new game!";
    static constexpr const char* OptionName = "Tessaline - medium difficulty";
    static constexpr int Step = 33;

    void SetUp() override
    {
        RegisterEmbeddedAssets();
        table = SupportsContainerExtensions::SizeTo(Canvas::Create(), 800, 600);
        driver.Stage()->AddChild(table);
        menu = GameMenu::Create(800, 600, 40, table);
        SupportsContainerExtensions::AttachContainerTo(menu, table);
    }
    // The opener is set on Links itself and may hold references to a test's local variables, so it
    // must not survive into the next test.
    void TearDown() override { Links::SetOpener(nullptr); }

    std::shared_ptr<GameMenuOption> AddOption(std::optional<std::string> text = std::string(OptionName))
    {
        auto option = std::make_shared<GameMenuOption>();
        option->Source = Preview;
        option->Text = std::move(text);
        menu->Add(option);
        return option;
    }

    std::shared_ptr<Canvas> Shade() const { return std::static_pointer_cast<Canvas>(menu->Container()->Children()[0]); }
    double ShadeOpacity() const { return Shade()->Opacity(); }
    double Top() const { return menu->Container()->Top(); }
    // The centre of the first entry's hit target, on the stage.
    Point OnEntry() const
    {
        // Child 0 of the overlay is the catcher, so entries start at index 1 and an option must
        // have been added first.
        auto hit = menu->Carousel()->Overlay()->Children().at(1);
        auto p = hit->PositionOnStage();
        return {p.X + hit->Width() / 2, p.Y + hit->Height() / 2};
    }
    void ShowAndSettle()
    {
        menu->Show();
        driver.Advance(Step * 40);
    }
    // Steps of 33 ms until the condition holds; -1 if not within 100.
    template <class F>
    int StepsUntil(F condition)
    {
        for (int i = 1; i <= 100; ++i) {
            driver.Advance(Step);
            if (condition())
                return i;
        }
        return -1;
    }

    // Declared first so that it is built before the canvas and the menu and destroyed after them.
    HeadlessDriver driver;
    std::shared_ptr<Canvas> table;
    std::shared_ptr<GameMenu> menu;
};

TEST_F(GameMenuTest, IsBuiltHiddenAboveTheTableLeavingItsBandOfRows)
{
    auto container = menu->Container();
    EXPECT_EQ(container->Width(), 800);
    EXPECT_EQ(container->Height(), 440);
    EXPECT_EQ(container->Left(), 0);
    // 600 * 2 / 3 = 400 is the content height. The container is 40 taller for the rows and starts
    // at -400, so only those rows lie within the table while the menu is hidden.
    EXPECT_EQ(Top(), -400);
    EXPECT_EQ(ShadeOpacity(), 0);
    EXPECT_TRUE(menu->Carousel()->Container()->IsVisible());
    EXPECT_EQ(menu->IdleText, Prompt);
    EXPECT_TRUE(menu->ValidateShow());
    EXPECT_TRUE(menu->ValidateHide());

    const auto& layers = container->Children();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[1], menu->Carousel()->Container());
    EXPECT_EQ(layers[2], menu->Carousel()->Overlay());
    EXPECT_EQ(menu->Carousel()->Container()->Width(), 800);
    EXPECT_EQ(menu->Carousel()->Container()->Height(), 400);

    auto caption = menu->Carousel()->Caption();
    EXPECT_EQ(caption->Text(), Prompt);
    EXPECT_EQ(caption->FontSize(), 36);
    EXPECT_EQ(caption->Height(), 60);
    EXPECT_EQ(caption->Top(), 184);
}

TEST_F(GameMenuTest, ShadeIsASolidFillOverFadingRows)
{
    const auto& shade = Shade()->Children();
    ASSERT_EQ(shade.size(), 41u);
    EXPECT_EQ(shade[0]->Width(), 800);
    EXPECT_EQ(shade[0]->Height(), 400);
    EXPECT_EQ(shade[0]->Opacity(), 1);
    struct Case {
        int row;
        double opacity;
    };
    // Each opacity is a whole number of 255ths, cut down: row 1 has 255 * 39 / 40 = 248.6, so 248,
    // and row 39 has 255 / 40 = 6.4, so 6.
    for (auto c : {Case{0, 1}, Case{1, 248 / 255.0}, Case{2, 242 / 255.0}, Case{38, 12 / 255.0}, Case{39, 6 / 255.0}}) {
        SCOPED_TRACE(c.row);
        const auto& row = shade[1 + c.row];
        EXPECT_EQ(row->Top(), 400 + c.row);
        EXPECT_EQ(row->Width(), 800);
        EXPECT_EQ(row->Height(), 1);
        EXPECT_DOUBLE_EQ(row->Opacity(), c.opacity);
    }
}

TEST_F(GameMenuTest, ContentHeightIsTwoThirdsCutDown)
{
    auto other = GameMenu::Create(800, 500, 40, nullptr);
    // 500 * 2 / 3 = 333.3 is cut to 333, and the container adds the 40 rows: 373.
    EXPECT_EQ(other->Container()->Top(), -333);
    EXPECT_EQ(other->Container()->Height(), 373);
    EXPECT_EQ(other->Carousel()->Container()->Height(), 333);
}

TEST_F(GameMenuTest, FirstShowSlidesDownIn31StepsWithTheShadeAtHalfFromTheFirstStep)
{
    menu->Show();
    EXPECT_EQ(ShadeOpacity(), 0);
    driver.Advance(Step);
    EXPECT_EQ(ShadeOpacity(), 0.5);
    EXPECT_GT(Top(), -400);
    // 30 steps are 990 ms and leave the menu just short of its place; the 31st, at 1023 ms, brings
    // it to 0. Unlike the slide, the shade needs no time on a first show: it is at 0.5 from the
    // first step.
    driver.Advance(Step * 29);
    EXPECT_LT(Top(), 0);
    driver.Advance(Step);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(ShadeOpacity(), 0.5);
}

TEST_F(GameMenuTest, HideSlidesUpAndFadesOutAndTheNextShowFadesBackIn)
{
    ShowAndSettle();
    menu->Hide();
    // The carousel and its overlay vanish as soon as Hide is called, while the fade and the slide
    // still take time.
    EXPECT_FALSE(menu->Carousel()->Container()->IsVisible());
    EXPECT_FALSE(menu->Carousel()->Overlay()->IsVisible());
    int fade = -1, slide = -1;
    for (int i = 1; i <= 40; ++i) {
        driver.Advance(Step);
        // Both animations run together, so one loop notes the first step at which each is done;
        // the < 0 tests keep later steps from overwriting it.
        if (fade < 0 && ShadeOpacity() == 0)
            fade = i;
        if (slide < 0 && Top() == -400)
            slide = i;
    }
    EXPECT_EQ(fade, 19);
    EXPECT_EQ(slide, 31);

    menu->Show();
    EXPECT_TRUE(menu->Carousel()->Container()->IsVisible());
    EXPECT_EQ(StepsUntil([&] { return ShadeOpacity() == 0.5; }), 19);
}

TEST_F(GameMenuTest, HoveringThePictureNamesTheOptionAndDarkensTheShade)
{
    AddOption();
    ShowAndSettle();
    auto p = OnEntry();
    driver.Move(p.X, p.Y);
    EXPECT_EQ(menu->Carousel()->Caption()->Text(), OptionName);
    // 0.7 has no exact binary form, so the end of this fade is compared within a tolerance; 0.5
    // has one and is compared directly.
    EXPECT_EQ(StepsUntil([&] { return std::abs(ShadeOpacity() - 0.7) < 1e-9; }), 14);

    // Off the picture but still on the menu.
    driver.Move(5, 5);
    EXPECT_EQ(menu->Carousel()->Caption()->Text(), Prompt);
    EXPECT_EQ(StepsUntil([&] { return ShadeOpacity() == 0.5; }), 14);
}

TEST_F(GameMenuTest, ShowAfterAHideWhileHoveredReturnsToTheDarkerShade)
{
    AddOption();
    ShowAndSettle();
    auto p = OnEntry();
    driver.Move(p.X, p.Y);
    driver.Advance(Step * 20);
    menu->Hide();
    driver.Advance(Step * 40);
    EXPECT_EQ(ShadeOpacity(), 0);
    menu->Show();
    // Hiding did not end the hover, so the shade climbs to 0.7 and not to 0.5. From 0 this takes
    // 21 steps, against 19 up to 0.5.
    EXPECT_EQ(StepsUntil([&] { return std::abs(ShadeOpacity() - 0.7) < 1e-9; }), 21);
}

TEST_F(GameMenuTest, OptionsAreSpacedFromThePreviousEntrysCurrentAngle)
{
    // An advance is 0.01 times this factor, which lies between 0.5 and 1. At angle 0 it is 3 / 4,
    // which gives the 0.0075 expected below.
    auto depth = [](double a) { return (std::sin(a) + 3) / 4; };
    auto first = std::make_shared<GameMenuOption>();
    first->Source = Preview;
    first->MarginAfter = std::numbers::pi / 2;
    auto second = std::make_shared<GameMenuOption>();
    second->Source = Preview;
    menu->Add(first);
    // Appended directly, with the same effect.
    menu->Options.Add(second);

    ASSERT_TRUE(first->CarouselEntry);
    ASSERT_TRUE(second->CarouselEntry);
    // Each has made its first advance while being placed.
    EXPECT_DOUBLE_EQ(first->CarouselEntry->Position, 0.0075);
    // The second entry starts at the first one's present angle, 0.0075, plus that one's
    // MarginAfter, and then makes its own first advance.
    const double start = std::numbers::pi / 2 + 0.0075;
    EXPECT_DOUBLE_EQ(second->CarouselEntry->Position, start + 0.01 * depth(start));
    EXPECT_EQ(first->CarouselEntry->Source, Preview);

    std::vector<std::shared_ptr<GameMenuOption>> listed;
    for (const auto& o : *menu)
        listed.push_back(o);
    EXPECT_EQ(listed, (std::vector<std::shared_ptr<GameMenuOption>>{first, second}));
}

TEST_F(GameMenuTest, LoneOptionStartsAtItsMarginBefore)
{
    auto option = std::make_shared<GameMenuOption>();
    option->Source = Preview;
    option->MarginBefore = 1;
    option->MarginAfter = 2;
    menu->Add(option);
    // MarginAfter counts only for the entry that follows, so the start is 1 and the first advance
    // adds about 0.0096.
    EXPECT_DOUBLE_EQ(option->CarouselEntry->Position, 1 + 0.01 * (std::sin(1.0) + 3) / 4);
}

TEST_F(GameMenuTest, ChoosingRunsClickThenOpensTheLink)
{
    std::vector<std::string> seen;
    Links::SetOpener([&](const std::string& url) { seen.push_back("open " + url); });
    auto option = AddOption();
    ShowAndSettle();
    auto p = OnEntry();

    driver.Release(p.X, p.Y);
    EXPECT_TRUE(seen.empty());

    // Read at each choice, not copied when added.
    option->Click = [&] { seen.push_back("click"); };
    option->Hyperlink = "https://example.org/";
    driver.Release(p.X, p.Y);
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "open https://example.org/"}));

    option->Click = nullptr;
    driver.Release(p.X, p.Y);
    EXPECT_EQ(seen.back(), "open https://example.org/");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GameMenuTest, PointerRestingOnTheBandShowsAndStayingOffHides)
{
    AddOption();
    // The band of rows at the table's top edge.
    driver.Move(400, 20);
    driver.Advance(199);
    EXPECT_EQ(Top(), -400);
    // The pointer has to rest for 200 ms: at 199 nothing has moved, and the step added after the
    // 200th gives the slide time to show.
    driver.Advance(1 + Step);
    EXPECT_GT(Top(), -400);
    driver.Advance(Step * 40);
    EXPECT_EQ(Top(), 0);

    // Below the menu, on the bare table.
    driver.Move(400, 500);
    driver.Advance(199);
    EXPECT_TRUE(menu->Carousel()->Container()->IsVisible());
    driver.Advance(1);
    EXPECT_FALSE(menu->Carousel()->Container()->IsVisible());
    driver.Advance(Step * 40);
    EXPECT_EQ(Top(), -400);
}

TEST_F(GameMenuTest, ConditionsAreAskedAtEachNoticeAndARefusedArrivalStillCancelsAHide)
{
    int asked = 0;
    menu->ValidateShow = [&] {
        ++asked;
        return false;
    };
    driver.Move(400, 20);
    driver.Advance(1000);
    EXPECT_EQ(Top(), -400);
    EXPECT_EQ(asked, 1);

    // Show called directly does not go through ValidateShow, so the menu opens although the
    // condition refuses.
    ShowAndSettle();
    driver.Move(400, 500);
    driver.Advance(100);
    // Back on the menu 100 ms into the wait. ValidateShow still refuses, yet the arrival cancels
    // the pending hide, so the menu is still down a second later.
    driver.Move(400, 300);
    driver.Advance(1000);
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(menu->Carousel()->Container()->IsVisible());

    menu->ValidateHide = [] { return false; };
    driver.Move(400, 500);
    driver.Advance(1000);
    EXPECT_EQ(Top(), 0);
}

TEST_F(GameMenuTest, PointerKeepsTheActionsMadeAtConstruction)
{
    int replaced = 0;
    // The pointer handling holds the Show made at construction, so assigning the field changes
    // only what callers of menu->Show get.
    menu->Show = [&] { ++replaced; };
    driver.Move(400, 20);
    driver.Advance(200 + Step * 31);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Top(), 0);
}

TEST_F(GameMenuTest, StageResizeWidensOnlyTheShade)
{
    SupportsContainerExtensions::SizeTo(table, 1000, 700);
    // The menu's own size and the content height of 400 were fixed at creation; the resize only
    // widens the fill and the 40 rows.
    for (const auto& piece : Shade()->Children())
        EXPECT_EQ(piece->Width(), 1000);
    EXPECT_EQ(menu->Carousel()->Container()->Width(), 800);
    EXPECT_EQ(menu->Container()->Width(), 800);
    EXPECT_EQ(Shade()->Children()[0]->Height(), 400);
}

TEST_F(GameMenuTest, BadInputFailsInTheConstructorOrInAdd)
{
    EXPECT_ANY_THROW(GameMenu::Create(800, 600, -1, nullptr));
    auto option = std::make_shared<GameMenuOption>();
    option->Source = "assets/nowhere.png";
    EXPECT_ANY_THROW(menu->Add(option));
}

// An option whose picture cannot be shown fails in Add and is not kept: the
// next option is placed from the last one the carousel really got.
TEST_F(GameMenuTest, AnOptionWhoseEntryCannotBeMadeIsNotKept)
{
    auto depth = [](double a) { return (std::sin(a) + 3) / 4; };
    auto first = std::make_shared<GameMenuOption>();
    first->Source = Preview;
    first->MarginAfter = std::numbers::pi / 2;
    menu->Add(first);
    auto broken = std::make_shared<GameMenuOption>();
    broken->Source = "assets/nowhere.png";
    broken->MarginBefore = 1;
    broken->MarginAfter = 2;
    EXPECT_ANY_THROW(menu->Add(broken));
    // No part of the failed option may remain: not in Options, not as a CarouselEntry, and not as
    // a third child of the overlay.
    EXPECT_EQ(menu->Options.Count(), 1);
    EXPECT_FALSE(menu->Options.Contains(broken));
    EXPECT_FALSE(broken->CarouselEntry);
    EXPECT_EQ(menu->Carousel()->Overlay()->Children().size(), 2u) << "the catcher and the first entry";

    auto third = std::make_shared<GameMenuOption>();
    third->Source = Preview;
    menu->Add(third);
    // Had the broken option been kept, its margins would shift this start; instead the third is
    // placed from the first, at pi / 2 + 0.0075, about 1.578.
    const double start = std::numbers::pi / 2 + 0.0075;
    EXPECT_DOUBLE_EQ(third->CarouselEntry->Position, start + 0.01 * depth(start));
    EXPECT_EQ(menu->Options.IndexOf(third), 1);
}
