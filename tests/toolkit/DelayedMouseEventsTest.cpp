/*
 * Checks that pointer enter and leave are raised after a delay, and dropped when the opposite
 * comes in between. Table cases go through Check, which builds a Rig per case; its Run moves the
 * pointer at the listed virtual times and returns when each event was raised. The expected times
 * rest on a delay of 200 ms for both enter and leave unless a test sets another.
 */
#include "toolkit/DelayedMouseEvents.h"

#include "platform/Headless.h"
#include "toolkit/DelayedMouseEventsExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DelayedMouseEventsTest : public ::testing::Test {
protected:
    enum class Kind { Enter, Leave };
    struct Notice {
        // Virtual time in milliseconds from the start of the case. Notices must be listed in time
        // order, because Run advances by the difference from the current time.
        std::int64_t at;
        Kind kind;
        // What the validation function answers for this notice.
        bool accepted = true;
    };
    struct Raised {
        std::vector<std::int64_t> enters;
        std::vector<std::int64_t> leaves;
    };

    // A target on a stage of its own, with the times of every raise.
    struct Rig {
        // The handlers below capture this, so a Rig must stay at one address for as long as its
        // events can be raised.
        Rig()
        {
            target = Rectangle::Create();
            target->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
            target->SetWidth(50);
            target->SetHeight(50);
            target->SetLeft(100);
            target->SetTop(100);
            driver.Stage()->AddChild(target);
            events = DelayedMouseEventsExtensions::ToDelayedMouseEvents(target);
            events->MouseEnter.Add([this] { raised.enters.push_back(driver.Now()); });
            events->MouseLeave.Add([this] { raised.leaves.push_back(driver.Now()); });
        }
        // The target covers 100 to 150 both ways, so (120, 120) is on it and (10, 10) is off it.
        void Enter() { driver.Move(120, 120); }
        void Leave() { driver.Move(10, 10); }

        // Delivers the notices by moving the pointer onto and off the target
        // at their times, then lets every delay run out.
        Raised Run(const std::vector<Notice>& notices, bool validate)
        {
            // Shared with the validation functions, which stay set on the events after Run
            // returns. They read the current value when asked, so it must be set before the
            // pointer moves.
            auto accepted = std::make_shared<bool>(true);
            // Without validation the functions stay unset and the accepted flags of the notices
            // have no effect.
            if (validate) {
                events->ValidateMouseEnter = [accepted] { return *accepted; };
                events->ValidateMouseLeave = [accepted] { return *accepted; };
            }
            for (const auto& n : notices) {
                driver.Advance(n.at - driver.Now());
                *accepted = n.accepted;
                n.kind == Kind::Enter ? Enter() : Leave();
            }
            driver.Advance(2000);
            return raised;
        }

        // Declared first, so it exists before the target joins its stage and is destroyed after
        // the target and the events.
        HeadlessDriver driver;
        std::shared_ptr<Rectangle> target;
        std::shared_ptr<DelayedMouseEvents> events;
        Raised raised;
    };

    struct Case {
        std::string name;
        std::vector<Notice> notices;
        std::vector<std::int64_t> enters;
        std::vector<std::int64_t> leaves;
    };

    static void Check(const std::vector<Case>& cases, bool validate)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A new rig per case starts the clock afresh and leaves no delay pending from the case
            // before.
            auto rig = std::make_unique<Rig>();
            auto r = rig->Run(c.notices, validate);
            EXPECT_EQ(r.enters, c.enters);
            EXPECT_EQ(r.leaves, c.leaves);
        }
    }
};

TEST_F(DelayedMouseEventsTest, NoticeTakesEffectAfterTheDelayUnlessTheOppositeCameBetween)
{
    // A raise is due 200 ms after its notice: a leave at 100 comes out at 300. In the flicker case
    // the leave at 50 would be due at 250, but the enter at 120 cancels it, so no leave is raised.
    Check(
        {
            {"one enter", {{0, Kind::Enter}}, {200}, {}},
            {"leave cancels enter", {{0, Kind::Enter}, {100, Kind::Leave}}, {}, {300}},
            // The first enter's delay finds its flag set again by the second.
            {"flicker", {{0, Kind::Enter}, {50, Kind::Leave}, {120, Kind::Enter}}, {200, 320}, {}},
            {"stay past the delay then leave", {{0, Kind::Enter}, {250, Kind::Leave}}, {200}, {450}},
        },
        false);
}

TEST_F(DelayedMouseEventsTest, RefusedNoticeStillCancelsTheOppositeOne)
{
    // In the first case the leave at 300 is due at 500; the enter at 350 is refused and never
    // raised itself, yet it still cancels that leave. In the last case the accepted enter at 100
    // is raised at 300.
    Check(
        {
            {"refused enter while a leave is pending",
             {{0, Kind::Enter}, {300, Kind::Leave}, {350, Kind::Enter, false}},
             {200},
             {}},
            {"refused leave while an enter is pending", {{0, Kind::Enter}, {100, Kind::Leave, false}}, {}, {}},
            // Asked afresh for each notice: the accepted second enter counts.
            {"refused then accepted",
             {{0, Kind::Enter, false}, {50, Kind::Leave, false}, {100, Kind::Enter, true}},
             {300},
             {}},
        },
        true);
}

TEST_F(DelayedMouseEventsTest, DelayIsReadWhenTheNoticeArrives)
{
    Rig rig;
    rig.events->MouseEnterDelay = 300;
    rig.Enter();
    rig.driver.Advance(100);
    // Changed while the first delay is pending: the raise still comes at 300, not at 50 or 150.
    rig.events->MouseEnterDelay = 50;
    rig.driver.Advance(1000);
    EXPECT_EQ(rig.raised.enters, (std::vector<std::int64_t>{300}));
}

TEST_F(DelayedMouseEventsTest, CrossingBetweenChildrenOfAPanelNeverRaisesLeave)
{
    HeadlessDriver driver;
    auto panel = Canvas::Create();
    // Two children side by side, covering 0 to 50 and 50 to 100, so moving from x 10 to x 60
    // crosses from one to the other without leaving the panel.
    for (double left : {0.0, 50.0}) {
        auto child = Rectangle::Create();
        child->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
        child->SetWidth(50);
        child->SetHeight(50);
        child->SetLeft(left);
        panel->AddChild(child);
    }
    panel->SetTop(300);
    driver.Stage()->AddChild(panel);
    auto onPanel = DelayedMouseEvents::Create(panel);
    EXPECT_EQ(onPanel->Target(), panel);
    int enters = 0, leaves = 0;
    onPanel->MouseEnter.Add([&] { ++enters; });
    onPanel->MouseLeave.Add([&] { ++leaves; });

    driver.Move(10, 310);
    driver.Advance(100);
    // The enter at 0 is due at 200. The crossing at 100 gives a leave, cancelled at once by the
    // enter that follows it, and that enter is due at 300.
    driver.Move(60, 310);
    driver.Advance(1000);
    // The panel heard a leave and an enter at the crossing; both enter
    // delays found the flag set.
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(leaves, 0);
}

TEST_F(DelayedMouseEventsTest, DelaysRunOutWithoutHandlers)
{
    HeadlessDriver driver;
    auto target = Rectangle::Create();
    target->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    target->SetWidth(50);
    target->SetHeight(50);
    driver.Stage()->AddChild(target);
    auto bare = DelayedMouseEvents::Create(target);
    driver.Move(10, 10);
    // One millisecond short of the delay, its timer is still running. It must end at 200 even
    // though nothing listens to the event.
    driver.Advance(199);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 1u);
    driver.Advance(1);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}
