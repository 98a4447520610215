/*
 * Checks the undo and redo history of a navigation bar: which handlers run and in what order, how
 * the two buttons follow, and which old steps are let go. Handlers made by Log and Frame write
 * names into one shared log, which TakeLog empties, so a check sees just what ran since the last
 * take. Moves are made by raising the bar's own events, to which the history responds. Buttons
 * gives the enabled states as a two-letter text for comparison.
 */
#include "toolkit/AeroNavigationBar_HistoryInfo.h"

#include "platform/Assets.h"
#include "platform/Headless.h"
#include "toolkit/AeroNavigationBar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {} // namespace

class AeroNavigationBar_HistoryInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        bar = AeroNavigationBar::Create();
        history = bar->History;
    }

    std::function<void()> Log(std::string name)
    {
        return [this, name] { log.push_back(name); };
    }
    // An enter function that logs its entering and gives an exit that logs too.
    std::function<std::function<void()>()> Frame(std::string name)
    {
        // Entering a frame returns the function that leaves it, so an "exit" entry can appear in
        // the log only after the matching "enter".
        return [this, name] {
            log.push_back("enter " + name);
            return Log("exit " + name);
        };
    }
    // Raises the event directly instead of clicking, so a move can be tried even while the button
    // is disabled.
    void Back() { bar->GoBack.Raise(); }
    void Forward() { bar->GoForward.Raise(); }
    // Back and forward buttons' enabled states, e.g. "B-" for back only.
    std::string Buttons() const
    {
        return std::string(bar->ButtonGoBack->Enabled() ? "B" : "-") + (bar->ButtonGoForward->Enabled() ? "F" : "-");
    }
    // Hands over the entries and leaves the log empty for the next check.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    HeadlessDriver driver;
    std::shared_ptr<AeroNavigationBar> bar;
    std::shared_ptr<AeroNavigationBar_HistoryInfo> history;
    std::vector<std::string> log;
};

TEST_F(AeroNavigationBar_HistoryInfoTest, NewHistoryFailsBothWays)
{
    EXPECT_EQ(Buttons(), "--");
    EXPECT_EQ(history->GoBack().Count(), 0u);
    EXPECT_EQ(history->GoForward().Count(), 0u);
    try {
        Back();
        // Reached only if Back returned without throwing.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GoBack is empty");
    }
    try {
        Forward();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GoForward is empty");
    }
    // The two failed moves must leave the buttons as they were.
    EXPECT_EQ(Buttons(), "--");
}

TEST_F(AeroNavigationBar_HistoryInfoTest, AddRunsOnlyTheForwardHandlerAtOnce)
{
    history->Add(Log("b1"), Log("f1"));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"f1"});
    EXPECT_EQ(Buttons(), "B-");
    EXPECT_EQ(history->GoBack().Count(), 1u);
}

TEST_F(AeroNavigationBar_HistoryInfoTest, TwoPairsUndoneAndRedoneInOrder)
{
    history->Add(Log("b1"), Log("f1"));
    history->Add(Log("b2"), Log("f2"));
    // Drops the "f1" and "f2" that the two Adds logged, so the steps below see just their own
    // handler.
    TakeLog();
    struct Step {
        bool back;
        std::string ran;
        std::string buttons;
    };
    // Two steps lie behind at the start. The first Back leaves one on either side, "BF", the
    // second leaves none behind, "-F", and the two Forwards mirror this.
    const std::vector<Step> steps = {
        {true, "b2", "BF"},
        {true, "b1", "-F"},
        {false, "f1", "BF"},
        {false, "f2", "B-"},
    };
    for (const auto& s : steps) {
        s.back ? Back() : Forward();
        EXPECT_EQ(TakeLog(), std::vector<std::string>{s.ran});
        EXPECT_EQ(Buttons(), s.buttons) << s.ran;
    }
}

TEST_F(AeroNavigationBar_HistoryInfoTest, PairReplaysWithoutLimit)
{
    history->Add(Log("b1"), Log("f1"));
    for (int i = 0; i < 3; ++i) {
        Back();
        Forward();
    }
    Back();
    // Add logs the first "f1", three rounds log "b1" and "f1" each, and the last Back logs "b1": 1
    // + 6 + 1 = 8 entries.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"f1", "b1", "f1", "b1", "f1", "b1", "f1", "b1"}));
    EXPECT_EQ(Buttons(), "-F");
}

TEST_F(AeroNavigationBar_HistoryInfoTest, AddAfterUndoDropsTheFuture)
{
    history->Add(Log("b1"), Log("f1"));
    history->Add(Log("b2"), Log("f2"));
    Back();
    Back();
    // Both undone steps lie ahead at this point; the new one replaces them, so "f1" and "f2" can't
    // be run again.
    history->Add(Log("b3"), Log("f3"));
    EXPECT_EQ(Buttons(), "B-");
    EXPECT_EQ(history->GoForward().Count(), 0u);
    EXPECT_THROW(Forward(), std::exception);
    Back();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"f1", "f2", "b2", "b1", "f3", "b3"}));
}

TEST_F(AeroNavigationBar_HistoryInfoTest, FramesAreLeftAndEnteredAgain)
{
    history->AddFrame(Frame("e1"));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"enter e1"});
    // There is no earlier frame to return to, so entering the first frame records no step back.
    EXPECT_EQ(history->GoBack().Count(), 0u);
    EXPECT_EQ(Buttons(), "--");

    history->AddFrame(Frame("e2"));
    // The current frame is left before the next is entered, and the same order holds when going
    // back and forward.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"exit e1", "enter e2"}));
    EXPECT_EQ(Buttons(), "B-");

    auto second = history->AddFrame_Current();
    Back();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"exit e2", "enter e1"}));
    EXPECT_EQ(Buttons(), "-F");

    Forward();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"exit e1", "enter e2"}));
    EXPECT_EQ(Buttons(), "B-");
    // Going forward enters a new record for the same frame.
    EXPECT_NE(history->AddFrame_Current(), second);
    EXPECT_EQ(history->GoBack().Count(), 1u);
}

TEST_F(AeroNavigationBar_HistoryInfoTest, AddFrameKeepsTheFutureOnlyWhenAsked)
{
    for (bool preserve : {true, false}) {
        // The second round starts without steps, but still inside the frame the first round
        // entered, because Clear keeps the current frame.
        history->Clear();
        history->Add(Log("b1"), Log("f1"));
        Back();
        history->AddFrame(Frame("e1"), preserve);
        EXPECT_EQ(history->GoForward().Count(), preserve ? 1u : 0u);
        EXPECT_EQ(bar->ButtonGoForward->Enabled(), preserve);
    }
    // The last round ran with preserve false, so nothing lies ahead here and only the back button
    // is enabled.
    history->AddFrame(Frame("e2"));
    EXPECT_EQ(Buttons(), "B-");
}

TEST_F(AeroNavigationBar_HistoryInfoTest, ClearForgetsStepsButNotTheCurrentFrame)
{
    history->AddFrame(Frame("e1"));
    history->Add(Log("b1"), Log("f1"));
    history->Add(Log("b2"), Log("f2"));
    // Leaves one step on either side, so Clear has something to forget in both directions.
    Back();
    TakeLog();
    history->Clear();
    EXPECT_EQ(Buttons(), "--");
    EXPECT_EQ(history->GoBack().Count(), 0u);
    EXPECT_EQ(history->GoForward().Count(), 0u);
    // Clear runs neither the handlers nor the frame's exit.
    EXPECT_TRUE(TakeLog().empty());
    // The frame left behind is still current: the next frame leaves it.
    history->AddFrame(Frame("e2"));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"exit e1", "enter e2"}));
    EXPECT_EQ(Buttons(), "B-");
}

TEST_F(AeroNavigationBar_HistoryInfoTest, FailingForwardHandlerRecordsNothing)
{
    history->Add(Log("b1"), Log("f1"));
    Back();
    EXPECT_THROW(history->Add(Log("b2"), [] { throw std::runtime_error("boom"); }), std::runtime_error);
    // The undone step is gone although Add threw: the future is dropped even when the forward
    // handler fails, and the new step isn't recorded.
    EXPECT_EQ(history->GoForward().Count(), 0u);
    EXPECT_EQ(history->GoBack().Count(), 0u);
    EXPECT_EQ(Buttons(), "--");
}

TEST_F(AeroNavigationBar_HistoryInfoTest, OldestStepIsDroppedPastTheBound)
{
    // After the reset below, the step's back handler is the sole owner of this number, so the weak
    // pointer expires exactly when the history lets the step go.
    auto first = std::make_shared<int>(1);
    std::weak_ptr<int> watch = first;
    history->Add([first] {}, [] {});
    first.reset();
    // Counts from 1 because the first step is already in; afterwards the history holds exactly
    // MaxSteps.
    for (std::size_t i = 1; i < AeroNavigationBar_HistoryInfo::MaxSteps; ++i)
        history->Add([] {}, [] {});
    EXPECT_FALSE(watch.expired());

    // One step past the bound pushes out the oldest, and the count stays at MaxSteps.
    history->Add(Log("newest back"), [] {});
    EXPECT_EQ(history->GoBack().Count(), AeroNavigationBar_HistoryInfo::MaxSteps);
    EXPECT_TRUE(watch.expired());
    Back();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"newest back"});
}

TEST_F(AeroNavigationBar_HistoryInfoTest, PastTheLargeBoundTheOldestLargeStepGoesWithEverythingBeforeIt)
{
    constexpr auto Large = AeroNavigationBar_HistoryInfo::StepSize::Large;
    constexpr std::size_t Bound = AeroNavigationBar_HistoryInfo::MaxLargeSteps;
    // A small step s, then large steps L1, L2, ... each followed by a small m.
    std::vector<std::weak_ptr<int>> held;
    history->Add(Log("s"), [] {});
    // Adds one large step more than the bound allows.
    for (std::size_t i = 1; i <= Bound + 1; ++i) {
        auto token = std::make_shared<int>(int(i));
        held.push_back(token);
        // The back handler takes the token by value, so once the loop body ends, the step alone
        // keeps it alive.
        history->Add([this, token] { log.push_back("L" + std::to_string(*token)); }, [] {}, Large);
        history->Add(Log("m" + std::to_string(i)), [] {});
    }
    EXPECT_TRUE(held[0].expired()) << "what only the dropped step held is freed";
    for (std::size_t i = 1; i < held.size(); ++i)
        EXPECT_FALSE(held[i].expired()) << "L" << i + 1;

    std::vector<std::string> expected;
    // Going back runs the newest first, from the last m down to L2.
    for (std::size_t i = Bound + 1; i >= 2; --i) {
        expected.push_back("m" + std::to_string(i));
        expected.push_back("L" + std::to_string(i));
    }
    // m1 was added after L1, so it outlives the drop, while s came before L1 and goes with it.
    expected.push_back("m1");
    while (!history->GoBack().Empty())
        Back();
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(Buttons(), "-F");

    // Going forward and back again moves the same steps: none is dropped.
    while (!history->GoForward().Empty())
        Forward();
    // The forward handlers log nothing, so the log holds just this second pass back and must equal
    // the first.
    while (!history->GoBack().Empty())
        Back();
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(AeroNavigationBar_HistoryInfoTest, LargeStepDroppedByTheStepBoundNoLongerCounts)
{
    constexpr auto Large = AeroNavigationBar_HistoryInfo::StepSize::Large;
    history->Add(
        Log("oldest large"), [] {}, Large);
    // With the large step already in, these make MaxSteps + 1 and push it out as the oldest.
    for (std::size_t i = 0; i < AeroNavigationBar_HistoryInfo::MaxSteps; ++i)
        history->Add([] {}, [] {});
    // Exactly as many large steps as allowed. If the one pushed out still counted, the last of
    // these would go past the bound and drop small steps too, leaving fewer than MaxSteps.
    for (std::size_t i = 0; i < AeroNavigationBar_HistoryInfo::MaxLargeSteps; ++i)
        history->Add([] {}, [] {}, Large);
    EXPECT_EQ(history->GoBack().Count(), AeroNavigationBar_HistoryInfo::MaxSteps)
        << "the bound on large steps is not reached: no small step went with one";
}
