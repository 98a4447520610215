/*
 * Checks shared helpers for visibility, colours and gradients, text lines, frame switching and
 * timers. The timer tests run on a virtual clock: Record gives a handler that notes the time of
 * its run, and advancing the driver delivers the ticks that fall due, so expected times are exact.
 * Colour results are whole channel values, with fractions cut off rather than rounded.
 */
#include "toolkit/LumivexSharedExtensions.h"

#include "common/InvalidOperationException.h"
#include "common/NotSupportedException.h"
#include "platform/EventLoop.h"
#include "platform/Headless.h"
#include "platform/Links.h"

#include <gtest/gtest.h>

#include <list>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using L = LumivexSharedExtensions;

class LumivexSharedExtensionsTest : public ::testing::Test {
protected:
    HeadlessDriver driver;
    std::vector<std::string> calls;
    // Virtual times at which a handler ran.
    std::vector<std::int64_t> runs;

    // The handler captures the fixture, so it must not run after the test has ended.
    std::function<void()> Record()
    {
        return [this] { runs.push_back(driver.Now()); };
    }

    static std::vector<int> Alphas(const std::vector<Color>& colors)
    {
        std::vector<int> alphas;
        for (Color c : colors)
            alphas.push_back(Colors::Alpha(c));
        return alphas;
    }
};

// ---- Visibility, clipping, links

TEST_F(LumivexSharedExtensionsTest, ShowAndHideSetVisibilityAndLeaveNullAlone)
{
    std::shared_ptr<Element> none;
    EXPECT_NO_THROW(L::Show(none));
    EXPECT_NO_THROW(L::Hide(none));
    EXPECT_NO_THROW(L::Show(none, true));

    auto image = Image::Create();
    L::Hide(image);
    // Visibility is 0 when shown and 1 when hidden, the reverse of a visible flag.
    EXPECT_EQ(image->Visibility(), 1);
    L::Show(image);
    EXPECT_EQ(image->Visibility(), 0);
    L::Show(image, false);
    EXPECT_EQ(image->Visibility(), 1);
    L::Show(image, true);
    EXPECT_EQ(image->Visibility(), 0);
}

TEST_F(LumivexSharedExtensionsTest, ToggleVisibleTwiceRestoresTheFirstState)
{
    // Starting from both states catches a toggle that sets one fixed state.
    for (bool startVisible : {true, false}) {
        auto r = Rectangle::Create();
        L::Show(r, startVisible);
        L::ToggleVisible(r);
        EXPECT_EQ(r->IsVisible(), !startVisible);
        L::ToggleVisible(r);
        EXPECT_EQ(r->IsVisible(), startVisible);
    }
}

TEST_F(LumivexSharedExtensionsTest, ClipToReplacesTheClip)
{
    auto canvas = Canvas::Create();
    L::ClipTo(canvas, Rect{0.5, 1, 20.25, 30});
    EXPECT_EQ(canvas->Clip(), (Rect{0.5, 1, 20.25, 30}));
    L::ClipTo(canvas, 2, 3, 40, 50);
    EXPECT_EQ(canvas->Clip(), (Rect{2, 3, 40, 50}));
}

TEST_F(LumivexSharedExtensionsTest, NavigateToOpensTheLinkUnchanged)
{
    std::vector<std::string> opened;
    Links::SetOpener([&](const std::string& url) { opened.push_back(url); });
    L::NavigateTo("https://example.org/more games?x=1");
    // The opener is set for the whole program and refers to the local list, so it must be taken
    // out before the test returns.
    Links::SetOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more games?x=1"}));
}

// ---- Colours and gradients

TEST_F(LumivexSharedExtensionsTest, PackedColoursSplitIntoChannels)
{
    // Alpha sits in the top byte, then red, green and blue: 0x80 gives 128 and 0xFF gives 255.
    Color c = L::ToColor(0x80FF0000u);
    EXPECT_EQ((std::vector<int>{Colors::Alpha(c), Colors::Red(c), Colors::Green(c), Colors::Blue(c)}),
              (std::vector<int>{128, 255, 0, 0}));
    // As 32 bits this signed number is 0xFF000000, opaque black.
    EXPECT_EQ(L::ToSolidColorBrush(std::int32_t{-16777216})->Color, Colors::Black);
    EXPECT_EQ(L::ToSolidColorBrush(0x12345678u)->Color, 0x12345678u);
    EXPECT_NE(L::ToSolidColorBrush(0x12345678u), L::ToSolidColorBrush(0x12345678u)) << "a new brush each time";
}

TEST_F(LumivexSharedExtensionsTest, TransparentGradientOnlyLowersAlpha)
{
    struct Case {
        Color from;
        int count;
        std::vector<int> alphas;
    };
    // Colour i of n keeps (n - i) / n of the starting alpha: for 255 and 4 colours the second is
    // 255 * 3 / 4 = 191.25, cut to 191. The last one is therefore still above zero.
    const Case cases[] = {
        {Colors::Black, 0, {}},
        {Colors::Black, 1, {255}},
        {Colors::Black, 2, {255, 127}},
        {Colors::Black, 4, {255, 191, 127, 63}},
        {0x80336699u, 4, {128, 96, 64, 32}},
    };
    for (const auto& k : cases) {
        auto g = L::ToTransparentGradient(k.from, k.count);
        EXPECT_EQ(Alphas(g), k.alphas) << k.count;
        for (Color c : g)
            EXPECT_EQ(c & 0x00FFFFFFu, k.from & 0x00FFFFFFu);
    }
}

TEST_F(LumivexSharedExtensionsTest, TransparentGradientOfFortyFallsFrom255To6)
{
    auto alphas = Alphas(L::ToTransparentGradient(Colors::Black, 40));
    ASSERT_EQ(alphas.size(), 40u);
    // The same rule with 40 colours: 255 * 39 / 40 = 248.6 gives 248, and the last, 255 / 40 =
    // 6.4, gives 6.
    EXPECT_EQ((std::vector<int>(alphas.begin(), alphas.begin() + 4)), (std::vector<int>{255, 248, 242, 235}));
    EXPECT_EQ((std::vector<int>(alphas.end() - 2, alphas.end())), (std::vector<int>{12, 6}));
}

TEST_F(LumivexSharedExtensionsTest, TwoColourGradientStartsOnFromAndStopsShortOfTo)
{
    struct Case {
        Color from, to;
        int count;
        std::vector<Color> expected;
    };
    // Colour i lies i / n of the way to the second colour, on all four channels. From white to
    // black in 3, the channels are 255, 170 and 85. In the last case a quarter of 0xFF is 63, or
    // 0x3F, and a quarter of 0x0A is 2.5, cut to 2.
    const Case cases[] = {
        {Colors::White, Colors::Black, 0, {}},
        {Colors::White, Colors::Black, 1, {Colors::White}},
        {Colors::White, Colors::Black, 3, {0xFFFFFFFFu, 0xFFAAAAAAu, 0xFF555555u}},
        {0x00000000u, 0xFF0A1428u, 4, {0x00000000u, 0x3F02050Au, 0x7F050A14u, 0xBF070F1Eu}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(L::ToGradient(k.from, k.to, k.count), k.expected) << k.count;
}

TEST_F(LumivexSharedExtensionsTest, NegativeCountFailsWithTheArgumentName)
{
    try {
        L::ToGradient(Colors::White, Colors::Black, -1);
        FAIL() << "no failure";
    } catch (const InvalidOperationException& f) {
        EXPECT_STREQ(f.what(), "ArgumentOutOfRange: count");
    }
    EXPECT_THROW(L::ToTransparentGradient(Colors::Black, -3), InvalidOperationException);
}

TEST_F(LumivexSharedExtensionsTest, GradientThroughStops)
{
    constexpr Color red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;
    struct Case {
        std::vector<Color> stops;
        int count;
        std::vector<Color> expected;
    };
    // Three stops make two stretches, which share the count by whole division. A count of 5 gives
    // two colours to each, and the one left over is the last stop itself. A count of 1 gives none
    // to either, so just the last stop remains. Fewer than two stops have no stretch and give
    // nothing.
    const Case cases[] = {
        {{red, green, blue}, 5, {red, 0xFF7F7F00u, green, 0xFF007F7Fu, blue}},
        // A count that divides evenly never reaches the last stop.
        {{red, green, blue}, 4, {red, 0xFF7F7F00u, green, 0xFF007F7Fu}},
        {{red, green, blue}, 1, {blue}},
        {{red, green, blue}, 0, {}},
        // -1 / 2 truncates to 0: empty, not a failure.
        {{red, green, blue}, -1, {}},
        {{red}, 5, {}},
        {{}, 5, {}},
        {{red, blue}, 3, L::ToGradient(red, blue, 3)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(L::ToGradient(k.stops, k.count), k.expected) << k.stops.size() << " stops, " << k.count;

    // -4 / 2 is -2, still negative after the division, so this count fails where -1 did not.
    EXPECT_THROW(L::ToGradient(std::vector<Color>{red, green, blue}, -4), InvalidOperationException);
}

TEST_F(LumivexSharedExtensionsTest, BrushGradientWrapsEachColourInANewBrush)
{
    auto from = L::ToSolidColorBrush(Colors::Black);
    auto to = L::ToSolidColorBrush(Colors::White);
    auto brushes = L::ToGradient(from, to, 2);
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(brushes[0]->Color, Colors::Black);
    // Halfway from 0 to 255 is 127.5, cut to 0x7F; alpha is full at both ends and stays so.
    EXPECT_EQ(brushes[1]->Color, 0xFF7F7F7Fu);
    // The first colour equals that of the starting brush, yet the brush itself isn't reused.
    EXPECT_NE(brushes[0], from);

    std::shared_ptr<SolidColorBrush> none;
    // Each side is tried as null in turn. The null has the brush pointer's type, so the call has
    // the same argument types as the one above.
    for (auto [a, b] : {std::pair{none, to}, std::pair{from, none}}) {
        try {
            L::ToGradient(a, b, 2);
            FAIL() << "no failure";
        } catch (const NotSupportedException& f) {
            EXPECT_STREQ(f.what(), "");
        }
    }
}

// ---- Text

TEST_F(LumivexSharedExtensionsTest, AppendTextLineEndsEachLineWithCrLf)
{
    auto box = TextBox::Create();
    // Text already there has no line end, so the first appended line joins it: "xone".
    box->SetText("x");
    L::AppendTextLine(box, "one");
    // Without a text the call adds just a line end, which gives the blank line in the result.
    L::AppendTextLine(box);
    // The vector here and the list and view below show that different ranges of strings are
    // accepted, one line per element.
    L::AppendTextLine(box, std::vector<std::string>{"two", "three"});
    L::AppendTextLine(box, std::list<std::string>{"four"});
    L::AppendTextLine(box, std::views::single(std::string("five")));
    EXPECT_EQ(box->Text(), "xone\r\n\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
}

TEST_F(LumivexSharedExtensionsTest, ReadLinesSplitsAtCrLfAndLf)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line feed ends a line and doesn't start another, so "a\n" is one line and "\n" is one
    // empty line. A last line without an ending still counts.
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"", {}},
        {"\n", {""}},
        {"a\n", {"a"}},
        {"a\n\nb\r\n", {"a", "", "b"}},
        // A lone carriage return ends nothing.
        {"a\rb\nc\r", {"a\rb", "c\r"}},
    };
    for (const auto& k : cases) {
        std::istringstream reader(k.text);
        std::vector<std::string> lines;
        int last = L::ReadLines(reader, [&](const std::string& line, int index) {
            // Indexes start at 0 and match the number of lines delivered before this one.
            EXPECT_EQ(index, int(lines.size()));
            lines.push_back(line);
        });
        // PrintToString shows the line ends as escapes, so a failing case can be read in the
        // output.
        EXPECT_EQ(lines, k.lines) << testing::PrintToString(k.text);
        // The result is the index of the last line, so empty text gives -1.
        EXPECT_EQ(last, int(k.lines.size()) - 1) << testing::PrintToString(k.text);
    }
}

// ---- Frames

TEST_F(LumivexSharedExtensionsTest, ShowFrameShowsOneElementAtATime)
{
    std::vector<std::shared_ptr<Image>> frames{Image::Create(), Image::Create(), Image::Create()};
    // Everything is hidden first, so whatever is visible later was shown by the frame action.
    for (auto& f : frames)
        L::Hide(f);
    auto visible = [&] {
        std::vector<int> v;
        for (auto& f : frames)
            v.push_back(f->IsVisible());
        return v;
    };
    auto show = L::ToShowFrame(frames);
    show(0);
    EXPECT_EQ(visible(), (std::vector<int>{1, 0, 0}));
    show(2);
    EXPECT_EQ(visible(), (std::vector<int>{0, 0, 1}));
    // An index past the end wraps round by the number of frames: with three, 4 shows frame 1 and
    // the 3 below shows frame 0.
    show(4);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 0}));
    show(3);
    EXPECT_EQ(visible(), (std::vector<int>{1, 0, 0}));

    // Read afresh on each call: a view follows the list as it changes.
    std::vector<std::shared_ptr<Element>> live{frames[0]};
    // The view refers to the list instead of copying it, so the list must outlive the action.
    auto showLive = L::ToShowFrame(std::views::all(live));
    showLive(5);
    live.push_back(frames[2]);
    // With one element, 5 wrapped to 0; now that there are two, 1 means the one just added, and
    // the frame shown before is hidden.
    showLive(1);
    EXPECT_EQ(visible(), (std::vector<int>{0, 0, 1}));
}

TEST_F(LumivexSharedExtensionsTest, ShowFrameSelectorGetsTheFrameAction)
{
    std::vector<std::shared_ptr<Image>> frames{Image::Create(), Image::Create()};
    // The selector decides what drives the frames, and what it returns, here the timer, is handed
    // back to the caller. The counter passes 0 at 100 ms and 1 at 200 ms, so the second frame is
    // the one showing below.
    auto timer = L::ToShowFrame(frames, [](L::FrameAction a) { return L::AtIntervalWithCounter(100, a); });
    driver.Advance(200);
    EXPECT_FALSE(frames[0]->IsVisible());
    EXPECT_TRUE(frames[1]->IsVisible());
    timer->Stop();
}

// ---- Timers

TEST_F(LumivexSharedExtensionsTest, AtDelayWithNullHandlerGivesNull)
{
    EXPECT_EQ(L::AtDelay(600, nullptr), nullptr);
    // No timer may be left running for a handler that doesn't exist.
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}

TEST_F(LumivexSharedExtensionsTest, AtDelayRunsOnceThenStops)
{
    // The caller drops the timer, as the game does: it still fires.
    L::AtDelay(600, Record());
    driver.Advance(599);
    EXPECT_TRUE(runs.empty());
    driver.Advance(5000);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{600}));

    // The clock stands at 599 + 5000 = 5599 here, so the later runs are checked relative to it, at
    // 6199 and 6799.
    auto start = driver.Now();
    auto timer = L::AtDelay(600, Record());
    driver.Advance(600);
    EXPECT_FALSE(timer->Enabled());
    // Started again: exactly one more run, one delay later.
    timer->Start();
    driver.Advance(5000);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{600, start + 600, start + 1200}));
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(LumivexSharedExtensionsTest, AtDelayWhoseHandlerFailsStillRunsOnlyOnce)
{
    // A counter of its own that hides the fixture's list of run times.
    int runs = 0;
    auto timer = L::AtDelay(600, [&] {
        ++runs;
        throw std::runtime_error("the handler failed");
    });
    // The failure comes out through Advance, and the timer must be off all the same, or it would
    // tick again every 600 ms.
    EXPECT_THROW(driver.Advance(600), std::runtime_error);
    EXPECT_FALSE(timer->Enabled());
    driver.Advance(5000);
    EXPECT_EQ(runs, 1);
}

TEST_F(LumivexSharedExtensionsTest, StoppingAtDelayBeforeItTicksCancelsIt)
{
    auto timer = L::AtDelay(200, Record());
    driver.Advance(100);
    timer->Stop();
    driver.Advance(1000);
    EXPECT_TRUE(runs.empty());
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalTicksUntilStopped)
{
    auto timer = L::AtInterval(33, Record());
    driver.Advance(100);
    timer->Stop();
    // The next tick would have come at 132, within this stretch, so the stop is put to the test.
    driver.Advance(100);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{33, 66, 99}));
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalWithTimerLetsTheHandlerStopIt)
{
    int ticks = 0;
    // The timer comes in as an argument, so the handler needs no variable of the caller's to stop
    // it.
    auto timer = L::AtIntervalWithTimer(50, [&](const std::shared_ptr<Timer>& t) {
        if (++ticks == 2)
            t->Stop();
    });
    driver.Advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalWithCounterCountsAcrossStopAndStart)
{
    std::vector<int> seen;
    auto timer = L::AtIntervalWithCounter(100, [&](int n) { seen.push_back(n); });
    driver.Advance(300);
    timer->Stop();
    driver.Advance(500);
    // Stopping doesn't reset the count: the restart at 800 ticks at 900 with 3, and the 500 ms
    // spent stopped add nothing.
    timer->Start();
    driver.Advance(100);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    timer->Stop();
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalWithCounterCountsOnlyAfterTheHandlerReturns)
{
    std::vector<int> seen;
    bool fail = true;
    auto timer = L::AtIntervalWithCounter(100, [&](int n) {
        seen.push_back(n);
        // The exchange clears the flag as it reads it, so the first tick throws and later ones
        // don't.
        if (std::exchange(fail, false))
            throw std::runtime_error("tick failed");
    });
    // The failure goes out to whoever delivers the tick; the timer runs on.
    EXPECT_THROW(driver.Advance(100), std::runtime_error);
    driver.Advance(200);
    // The first tick failed before its number was used up, so 0 is handed out again at 200 ms and
    // 1 follows at 300 ms.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1}));
    timer->Stop();
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalOverASequenceRunsOneActionPerTick)
{
    std::vector<std::function<void()>> actions{[&] { calls.push_back("a"); }, [&] { calls.push_back("b"); },
                                               [&] { calls.push_back("c"); }};
    auto timer = L::AtInterval(10, actions);
    driver.Advance(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // The third action has run, but the end of the sequence is found on the tick after it, at 40
    // ms.
    EXPECT_TRUE(timer->Enabled());
    driver.Advance(10);
    EXPECT_FALSE(timer->Enabled());
    driver.Advance(100);
    EXPECT_EQ(calls.size(), 3u);

    // An empty sequence still starts a timer, which finds the end on its first tick and stops.
    auto empty = L::AtInterval(10, std::vector<std::function<void()>>{});
    driver.Advance(10);
    EXPECT_FALSE(empty->Enabled());
}

TEST_F(LumivexSharedExtensionsTest, AtIntervalReadsTheSequenceOnDemand)
{
    int produced = 0;
    std::vector<int> ran;
    // The sequence has no end, so reading it ahead would never finish. The counter goes up
    // whenever an element is read, and four ticks must read exactly four.
    auto endless = std::views::iota(0) | std::views::transform([&](int i) {
                       ++produced;
                       return [&ran, i] { ran.push_back(i); };
                   });
    auto timer = L::AtInterval(10, endless);
    driver.Advance(40);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(produced, 4);
    timer->Stop();
}

TEST_F(LumivexSharedExtensionsTest, DelayFunctionChainAsksAfterEachRun)
{
    // A delay is asked for before the first run and again after each one: 100 leads to the run at
    // 100, the next 100 to the run at 200, and 0 ends the chain. A fourth question would read past
    // the end of this list, hence the check that exactly three were asked.
    std::vector<int> delays{100, 100, 0};
    std::size_t asked = 0;
    L::AtInterval(Record(), [&] { return delays[asked++]; });
    driver.Advance(1000);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{100, 200}));
    EXPECT_EQ(asked, 3u);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);

    runs.clear();
    // A zero on the first question means the handler never runs.
    L::AtInterval(Record(), [] { return 0; });
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
    driver.Advance(1000);
    EXPECT_TRUE(runs.empty());
}

TEST_F(LumivexSharedExtensionsTest, ToDelayedStartsAnIndependentDelayPerCall)
{
    auto delayed = L::ToDelayed(Record(), 200);
    delayed();
    driver.Advance(50);
    // The second call at 50 neither cancels nor restarts the first, so the runs come at 200 and
    // 250.
    delayed();
    driver.Advance(1000);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{200, 250}));

    runs.clear();
    int delay = 200;
    auto hover = L::ToDelayed(Record(), [&] { return delay; });
    auto start = driver.Now();
    hover();
    // The delay function is asked at each call: the first call keeps its 200, and the second gets
    // 300.
    delay = 300;
    hover();
    driver.Advance(1000);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{start + 200, start + 300}));

    // A null handler still gives a function that can be called; calling it starts no timer.
    EXPECT_NO_THROW(L::ToDelayed(nullptr, 100)());
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}

TEST_F(LumivexSharedExtensionsTest, ToggleTwiceKeepsTheTimerRunningFromAFreshInterval)
{
    auto timer = L::AtInterval(100, Record());
    // One tick at 100, then half of the next interval has passed when the timer is switched off at
    // 150.
    driver.Advance(150);
    L::Toggle(timer);
    EXPECT_FALSE(timer->Enabled());
    driver.Advance(20);
    // Switched on again at 170, it counts a whole interval, so the next ticks come at 270 and 370.
    // Had the 50 ms from before been kept, the tick would come at 220.
    L::Toggle(timer);
    EXPECT_TRUE(timer->Enabled());
    driver.Advance(200);
    EXPECT_EQ(runs, (std::vector<std::int64_t>{100, 270, 370}));
    timer->Stop();
}
