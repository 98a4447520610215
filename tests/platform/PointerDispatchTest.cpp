/*
 * Checks which elements hear mouse and touch notices, in what order, and with which positions and
 * cursor. The fixture logs every mouse notice of five elements as text; a test moves the pointer
 * through the driver, then takes the log and compares the whole sequence. A notice starts at the
 * element hit and climbs through its parents to the stage. Tests that first bring the pointer
 * somewhere empty the log before the step they are about.
 */
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <map>

// A panel without background at (100, 100) with two rectangles side by side,
// a and b, and a lone rectangle c elsewhere; every notice is logged.
class PointerDispatchTest : public ::testing::Test {
protected:
    // On the stage a covers 100 to 140 across, b covers 150 to 190, and c covers 300 to 340. The
    // gap from 140 to 150 belongs to the panel's box but has nothing drawn in it.
    void SetUp() override
    {
        panel->SetLeft(100);
        panel->SetTop(100);
        b->SetLeft(50);
        c->SetLeft(300);
        c->SetTop(300);
        driver.Stage()->AddChild(panel);
        panel->AddChild(a);
        panel->AddChild(b);
        driver.Stage()->AddChild(c);
        // These loggers are added before a test adds handlers of its own, so in each sequence the
        // plain entry, such as a down, comes ahead of the test's additions.
        for (auto [e, name] : std::vector<std::pair<std::shared_ptr<Element>, std::string>>{
                 {panel, "panel"}, {a, "a"}, {b, "b"}, {c, "c"}, {driver.Stage(), "stage"}}) {
            Log(e->MouseLeftButtonDown, name + " down");
            Log(e->MouseLeftButtonUp, name + " up");
            Log(e->MouseMove, name + " move");
            Log(e->MouseEnter, name + " enter");
            Log(e->MouseLeave, name + " leave");
        }
    }

    void Log(Event<const MouseEventArgs&>& event, const std::string& text)
    {
        // The text is copied into the handler, because the string built for the call is gone
        // before any notice arrives.
        event.Add([this, text](const MouseEventArgs&) { log.push_back(text); });
    }

    // Returns the entries so far and leaves the log empty in one step, so the next comparison sees
    // only new notices.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    static std::shared_ptr<Rectangle> Filled()
    {
        auto r = Rectangle::Create();
        r->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
        r->SetWidth(40);
        r->SetHeight(40);
        return r;
    }

    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // first element is created and outlasts them all.
    HeadlessDriver driver;
    std::shared_ptr<Canvas> panel = Canvas::Create();
    std::shared_ptr<Rectangle> a = Filled();
    std::shared_ptr<Rectangle> b = Filled();
    std::shared_ptr<Rectangle> c = Filled();
    std::vector<std::string> log;
};

TEST_F(PointerDispatchTest, NoticesGoToTheElementHitThenEachAncestor)
{
    driver.Move(110, 110);
    // The pointer was over nothing before, so the whole chain hears enter first, and only then
    // does the move travel up.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "panel enter", "stage enter", "a move", "panel move",
                                                "stage move"}));
    driver.Press(110, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a down", "panel down", "stage down"}));
    driver.Release(110, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a up", "panel up", "stage up"}));
}

TEST_F(PointerDispatchTest, APanelHearsLeaveThenEnterBetweenItsChildren)
{
    driver.Move(110, 110);
    Take();
    // From a to b the pointer stays within the panel, yet panel and stage still hear leave and
    // enter: the chains are not compared for shared ancestors.
    driver.Move(160, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a leave", "panel leave", "stage leave", "b enter", "panel enter",
                                                "stage enter", "b move", "panel move", "stage move"}));
    // The element hit is still b, so neither enter nor leave is sent.
    driver.Move(161, 111);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b move", "panel move", "stage move"}));
}

TEST_F(PointerDispatchTest, PointerOverNothingHitsNothing)
{
    // Between a and b the panel has nothing drawn.
    driver.Move(145, 110);
    driver.Press(145, 110);
    driver.Release(145, 110);
    // The stage has no background here either, so it hears nothing, not even an enter.
    EXPECT_TRUE(Take().empty());
    driver.Move(110, 110);
    Take();
    driver.Move(145, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a leave", "panel leave", "stage leave"}));
}

TEST_F(PointerDispatchTest, ReleaseGoesToTheElementUnderThePointerWhereverThePressWas)
{
    driver.Move(110, 110);
    driver.Press(110, 110);
    Take();
    // The release first brings the pointer to c, with leave and enter but no move, and then sends
    // up to c's chain. Neither a nor the panel hears an up, although the press was theirs.
    driver.Release(310, 310);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a leave", "panel leave", "stage leave", "c enter", "stage enter",
                                                "c up", "stage up"}));
    driver.Press(310, 310);
    Take();
    // Nothing lies at 10, 10, so the release shows only as the leave of c and the stage.
    driver.Release(10, 10);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c leave", "stage leave"}));
}

TEST_F(PointerDispatchTest, HiddenElementsAreSkippedAndTransparentOnesStillTakeInput)
{
    // A visibility of 1 hides b. Nothing else is drawn at 160, 110, so the click there hits
    // nothing, while a at opacity 0 is hit as usual.
    b->SetVisibility(1);
    a->SetOpacity(0);
    driver.Click(160, 110);
    EXPECT_TRUE(Take().empty());
    // The log shows a click as a move, a press and a release at one point, with the enters ahead
    // of them.
    driver.Click(110, 110);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a enter", "panel enter", "stage enter", "a move", "panel move", "stage move",
                                        "a down", "panel down", "stage down", "a up", "panel up", "stage up"}));
}

TEST_F(PointerDispatchTest, MarkingANoticeHandledStopsNothing)
{
    // Handled can be set through the const reference. Both the next handler on a and the ancestors
    // must still be called after that.
    a->MouseLeftButtonDown.Add([](const MouseEventArgs& e) { e.Handled = true; });
    Log(a->MouseLeftButtonDown, "a down after handled");
    driver.Press(110, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "panel enter", "stage enter", "a down",
                                                "a down after handled", "panel down", "stage down"}));
}

TEST_F(PointerDispatchTest, HandlersOfOneNoticeRunInTheOrderAdded)
{
    Log(a->MouseLeftButtonDown, "a down second");
    Log(a->MouseLeftButtonDown, "a down third");
    driver.Press(110, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "panel enter", "stage enter", "a down", "a down second",
                                                "a down third", "panel down", "stage down"}));
}

TEST_F(PointerDispatchTest, PositionIsGivenRelativeToAnyElement)
{
    std::vector<Point> seen;
    b->MouseLeftButtonDown.Add([&](const MouseEventArgs& e) {
        seen = {e.GetPosition(b), e.GetPosition(panel), e.GetPosition(c), e.GetPosition(nullptr)};
        EXPECT_EQ(e.OriginalSource(), b);
    });
    panel->SetLeft(100.5);
    driver.Press(160.5, 112.25);
    // The panel now starts at 100.5, which puts b at 150.5, 100; so 160.5, 112.25 is 10, 12.25
    // within b. An element not under the pointer gives negative values, and null means stage
    // coordinates.
    EXPECT_EQ(seen, (std::vector<Point>{{10, 12.25}, {60, 12.25}, {-139.5, -187.75}, {160.5, 112.25}}));
}

TEST_F(PointerDispatchTest, AHandlerMayDetachWhatIsHitWhileTheNoticeTravels)
{
    // Once this handler has run, a has no parent, yet panel and stage must still hear the press.
    // The climb therefore cannot depend on reading a's parent afterwards.
    a->MouseLeftButtonDown.Add([&](const MouseEventArgs&) { panel->RemoveChild(a); });
    driver.Press(110, 110);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter", "panel enter", "stage enter", "a down", "panel down",
                                                "stage down"}));
    driver.Move(111, 111);
    auto after = Take();
    ASSERT_FALSE(after.empty());
    // The detached element is still owed its leave. Only the first entry is checked; what follows
    // it is left open.
    EXPECT_EQ(after.front(), "a leave");
}

TEST_F(PointerDispatchTest, TouchNoticesGoToTheElementHitThenEachAncestor)
{
    std::vector<std::string> touches;
    for (auto [e, name] : std::vector<std::pair<std::shared_ptr<Element>, std::string>>{{a, "a"}, {panel, "panel"}}) {
        e->TouchDown.Add([&touches, name](const TouchEventArgs&) { touches.push_back(name + " touch down"); });
        e->TouchMove.Add([&touches, name](const TouchEventArgs&) { touches.push_back(name + " touch move"); });
        e->TouchUp.Add([&touches, name](const TouchEventArgs&) { touches.push_back(name + " touch up"); });
    }
    std::optional<Point> at;
    // The move to 120, 115 is 20, 15 from the panel's corner at 100, 100.
    a->TouchMove.Add([&](const TouchEventArgs& e) { at = e.GetPosition(panel.get()); });
    driver.Stage()->TouchDownAt({110, 110});
    driver.Stage()->TouchMoveAt({120, 115});
    driver.Stage()->TouchUpAt({120, 115});
    // This touch hits nothing, so it must add no entry to the list.
    driver.Stage()->TouchDownAt({10, 10});
    EXPECT_EQ(touches, (std::vector<std::string>{"a touch down", "panel touch down", "a touch move", "panel touch move",
                                                 "a touch up", "panel touch up"}));
    EXPECT_EQ(at, (Point{20, 15}));
}

TEST_F(PointerDispatchTest, CursorIsTheOneLastSetOnTheElementUnderThePointerOrItsAncestors)
{
    auto& stage = *driver.Stage();
    panel->SetCursor(Cursor::Hand);
    b->SetCursor(Cursor::Hand);
    // The last cursor set on b wins, and an Arrow set there also overrides the panel's Hand. At c
    // and on empty ground no cursor was set, and Arrow is the default.
    b->SetCursor(Cursor::Arrow);
    struct Case {
        double x, y;
        Cursor cursor;
    };
    for (const auto& c : std::vector<Case>{
             {110, 110, Cursor::Hand}, {160, 110, Cursor::Arrow}, {310, 310, Cursor::Arrow}, {10, 10, Cursor::Arrow}}) {
        driver.Move(c.x, c.y);
        EXPECT_EQ(stage.CurrentCursor(), c.cursor) << c.x << ", " << c.y;
    }
    // Outside the loop, c is the fixture's rectangle again. The pointer was last at 10, 10, so the
    // next move really enters it.
    c->SetCursor(Cursor::Hand);
    driver.Move(310, 310);
    EXPECT_EQ(stage.CurrentCursor(), Cursor::Hand);
}

// A tap on an element that takes touch notices is one touch, not also a
// click; elsewhere the primary touch point drives the pointer.
TEST(PrimaryTouchTest, TapIsReportedOnceWhereTouchIsTaken)
{
    auto stage = Stage::Create(800, 600);
    auto touchTarget = Rectangle::Create();
    auto mouseTarget = Rectangle::Create();
    for (auto& r : {touchTarget, mouseTarget}) {
        r->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
        r->SetWidth(100);
        r->SetHeight(100);
        stage->AddChild(r);
    }
    // The targets now cover 0 to 100 and 200 to 300, so each tap below falls on just one of them.
    mouseTarget->SetLeft(200);
    std::vector<std::string> heard;
    touchTarget->TouchDown.Add([&](const TouchEventArgs&) { heard.push_back("touch down"); });
    touchTarget->MouseLeftButtonUp.Add([&](const MouseEventArgs&) { heard.push_back("touch target release"); });
    mouseTarget->MouseLeftButtonDown.Add([&](const MouseEventArgs&) { heard.push_back("press"); });
    mouseTarget->MouseMove.Add([&](const MouseEventArgs&) { heard.push_back("move"); });
    mouseTarget->MouseLeftButtonUp.Add([&](const MouseEventArgs&) { heard.push_back("release"); });

    stage->PrimaryTouchDown({50, 50});
    stage->PrimaryTouchUp({50, 50});
    // The release logger is there to prove a negative: no click follows the touch, neither on the
    // way down nor on the way up.
    EXPECT_EQ(heard, (std::vector<std::string>{"touch down"}));

    heard.clear();
    stage->PrimaryTouchDown({250, 50});
    stage->PrimaryTouchMove({260, 50});
    stage->PrimaryTouchUp({260, 50});
    // No touch handler is attached here, so the touch becomes mouse input. A move comes before the
    // press, since the pointer must first be brought to the point.
    EXPECT_EQ(heard, (std::vector<std::string>{"move", "press", "move", "release"}));
}
