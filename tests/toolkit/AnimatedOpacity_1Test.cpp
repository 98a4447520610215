/*
 * Checks a wrapper that applies its first opacity at once and fades to later ones in timed steps.
 * Tests advance a virtual clock by 33 ms a step, count arrivals through OpacityChanged, and
 * collect the completion callbacks by name. Since the first value skips the fade, a test of fading
 * sets a starting value first.
 */
#include "toolkit/AnimatedOpacity_1.h"

#include "platform/Headless.h"
#include "toolkit/LumivexSharedExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AnimatedOpacity_1Test : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }

    // Gives a new element and wrapper whose next value is again a first one. It doesn't reset
    // changes or done, so a caller that reuses them must.
    void Fresh()
    {
        element = Rectangle::Create();
        opacity = LumivexSharedExtensions::ToAnimatedOpacity(element);
        opacity->OpacityChanged.Add([this] { ++changes; });
    }

    std::function<void()> Done(std::string name)
    {
        return [this, name] { done.push_back(name); };
    }
    // Steps until the fade has arrived, at most a second's worth.
    int StepsToArrive()
    {
        // Arrival is seen as a change from this count, so the helper works whatever the count was.
        // It gives -1 if 31 steps, 1023 ms, bring no arrival.
        int before = changes;
        for (int step = 1; step <= 31; ++step) {
            driver.Advance(33);
            if (changes != before)
                return step;
        }
        return -1;
    }

    HeadlessDriver driver;
    std::shared_ptr<Rectangle> element;
    std::shared_ptr<AnimatedOpacity_1<Rectangle>> opacity;
    std::vector<std::string> done;
    int changes = 0;
};

TEST_F(AnimatedOpacity_1Test, NothingIsDoneBeforeTheFirstValue)
{
    element->SetOpacity(0.3);
    auto fresh = LumivexSharedExtensions::ToAnimatedOpacity(element);
    EXPECT_EQ(fresh->Element, element);
    EXPECT_EQ(fresh->Opacity(), 0);
    EXPECT_EQ(element->Opacity(), 0.3);
    EXPECT_TRUE(element->IsVisible());
}

TEST_F(AnimatedOpacity_1Test, FirstValueIsTakenBeforeSetOpacityReturns)
{
    opacity->SetOpacity(0.5, Done("a"));
    EXPECT_EQ(element->Opacity(), 50 * 0.01);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(driver.Now(), 0);
}

TEST_F(AnimatedOpacity_1Test, LaterValuesFadeAndCompleteOnArrival)
{
    struct Case {
        double from, to;
        int steps;
        // Arrival falls on whole hundredths, and the check multiplies this by 0.01 because
        // EXPECT_EQ compares doubles exactly: 70 * 0.01 need not be the same double as 0.7.
        int arrivedHundredths;
    };
    const std::vector<Case> cases = {
        {0.5, 0.7, 14, 70},
        {0.0, 1.0, 23, 100},
        // 0.29 / 0.01 is just below 29.
        {0.5, 0.29, 15, 28},
        // The value already shown: one more step of the same opacity.
        {0.4, 0.4, 1, 40},
    };
    for (const auto& c : cases) {
        Fresh();
        opacity->SetOpacity(c.from);
        // The starting value was applied at once and already counted as a change.
        changes = 0;
        done.clear();
        opacity->SetOpacity(c.to, Done("done"));
        EXPECT_TRUE(done.empty());
        EXPECT_EQ(StepsToArrive(), c.steps) << c.to;
        EXPECT_EQ(element->Opacity(), c.arrivedHundredths * 0.01) << c.to;
        EXPECT_EQ(opacity->Opacity(), c.to);
        EXPECT_EQ(done, std::vector<std::string>{"done"}) << c.to;
        // Another second must bring no second arrival.
        driver.Advance(1000);
        EXPECT_EQ(changes, 1) << c.to;
    }
}

TEST_F(AnimatedOpacity_1Test, FirstStepOfAFadeInAlreadyShows)
{
    opacity->SetOpacity(0);
    EXPECT_FALSE(element->IsVisible());
    opacity->SetOpacity(1);
    // A single step goes from 0 to 0.16, and the element must be visible by then.
    driver.Advance(33);
    EXPECT_TRUE(element->IsVisible());
    EXPECT_EQ(element->Opacity(), 16 * 0.01);
}

TEST_F(AnimatedOpacity_1Test, FadeToZeroHidesOnlyOnTheLastStep)
{
    opacity->SetOpacity(1);
    opacity->SetOpacity(0);
    int steps = 0;
    // The first value made the count 1, so the loop runs until the fade arrives and makes it 2.
    while (changes == 1) {
        driver.Advance(33);
        ++steps;
        // Asked again after the step, because on the arriving step the element is already hidden.
        if (changes == 1) {
            EXPECT_TRUE(element->IsVisible()) << steps;
            EXPECT_GT(element->Opacity(), 0);
        }
    }
    EXPECT_EQ(steps, 23);
    EXPECT_FALSE(element->IsVisible());
    EXPECT_EQ(element->Opacity(), 0);
}

TEST_F(AnimatedOpacity_1Test, ValueSetDuringAFadeCompletesEveryWaitingDone)
{
    opacity->SetOpacity(0);
    changes = 0;
    opacity->SetOpacity(1, Done("first"));
    // Five of the 23 steps that a fade from 0 to 1 takes, so "first" is still waiting when the
    // target changes.
    driver.Advance(5 * 33);
    opacity->SetOpacity(0.2, Done("second"));
    EXPECT_EQ(opacity->Opacity(), 0.2);
    // The time limit ends the loop if the fade never arrives.
    while (changes == 0 && driver.Now() < 2000)
        driver.Advance(33);
    EXPECT_EQ(element->Opacity(), 20 * 0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    // Both values share one arrival, at the later target.
    EXPECT_EQ(changes, 1);
}

TEST_F(AnimatedOpacity_1Test, DoneGivenWhileCompletionsRunWaitsForTheNextArrival)
{
    opacity->SetOpacity(0.5);
    opacity->SetOpacity(0.8, [this] {
        done.push_back("outer");
        opacity->SetOpacity(0.8, Done("inner"));
    });
    driver.Advance(1000);
    EXPECT_EQ(done, (std::vector<std::string>{"outer", "inner"}));
    // The arrivals are 0.5 at once, 0.8 after the fade, and 0.8 once more for the value set inside
    // the callback.
    EXPECT_EQ(changes, 3);
}
