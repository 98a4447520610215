/*
 * Checks a chain of asynchronous steps, where Continue appends a step and the step is handed a
 * function that lets the next one start. The fixture keeps one chain and a log; Step builds steps
 * that write to the log and park their signal in a test variable, so a test decides when each step
 * ends and then compares the order of the log. A new chain holds its first step back, so tests
 * that need a running chain call Open first.
 */
#include "common/FutureStream.h"
#include "common/FutureExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FutureStreamTest : public ::testing::Test {
protected:
    // Opens the chain the way the card table does: a first step that is done
    // at once, released by the action its Continue gives back.
    void Open()
    {
        auto release = Continue(chain, [](std::function<void()> signalNext) { signalNext(); });
        release();
    }

    // A step that logs its start and keeps its SignalNext for the test to call.
    std::function<void(std::function<void()>)> Step(const std::string& name, std::function<void()>& signalNext)
    {
        // name is copied because the step may start long after Step has returned, while signalNext
        // is a reference: the test's variable must outlive the start of the step and stays empty
        // until then, so calling it earlier throws std::bad_function_call.
        return [this, name, &signalNext](std::function<void()> next) {
            log.push_back(name + " starts");
            signalNext = std::move(next);
        };
    }

    std::shared_ptr<FutureStream> chain = std::make_shared<FutureStream>();
    std::vector<std::string> log;
};

TEST_F(FutureStreamTest, NewChainIsClosedUntilItsFirstReleaseIsInvoked)
{
    EXPECT_TRUE(chain->Gate->CanSignal());
    std::function<void()> doneA;
    auto release = Continue(chain, Step("A", doneA));
    EXPECT_TRUE(log.empty());

    release();
    EXPECT_EQ(log, (std::vector<std::string>{"A starts"}));
}

TEST_F(FutureStreamTest, StepOnAnIdleChainStartsInsideContinue)
{
    Open();
    std::function<void()> doneA;
    Continue(chain, Step("A", doneA));
    log.push_back("Continue returned");

    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "Continue returned"}));
}

TEST_F(FutureStreamTest, NextStepStartsInsideThePreviousStepsSignalNext)
{
    Open();
    std::function<void()> doneA, doneB, doneC;
    Continue(chain, Step("A", doneA));
    Continue(chain, Step("B", doneB));
    Continue(chain, Step("C", doneC));
    EXPECT_EQ(log, (std::vector<std::string>{"A starts"}));

    log.push_back("A signals");
    // B and C are only queued so far. doneA runs B's start before it returns, hence "B starts"
    // lands between A's two log lines, while C waits for B's own signal.
    doneA();
    log.push_back("A's signal returned");
    log.push_back("B signals");
    doneB();
    log.push_back("B's signal returned");

    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "A signals", "B starts", "A's signal returned", "B signals",
                                             "C starts", "B's signal returned"}));
}

TEST_F(FutureStreamTest, StepsDoneAtOnceRunNestedAndInOrder)
{
    Open();
    std::function<void()> doneA;
    Continue(chain, Step("A", doneA));
    // The literals live for the whole program, so capturing the pointer is enough although the
    // steps run after the loop. C starts within B's next(), so C ends before B does.
    for (auto name : {"B", "C"})
        Continue(chain, [this, name](std::function<void()> next) {
            log.push_back(std::string(name) + " starts");
            next();
            log.push_back(std::string(name) + " ends");
        });

    doneA();

    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts", "C starts", "C ends", "B ends"}));
}

TEST_F(FutureStreamTest, SignalNextTwiceStartsTheNextStepOnce)
{
    Open();
    std::function<void()> doneA, doneB, doneC;
    Continue(chain, Step("A", doneA));
    Continue(chain, Step("B", doneB));
    Continue(chain, Step("C", doneC));

    doneA();
    // The repeat is ignored: it neither restarts B nor passes on to C, which waits for doneB.
    doneA();

    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts"}));
}

TEST_F(FutureStreamTest, StepThatNeverSignalsHoldsBackEveryLaterStep)
{
    Open();
    Continue(chain, [this](std::function<void()>) { log.push_back("stuck"); });
    std::function<void()> doneB;
    Continue(chain, Step("B", doneB));

    EXPECT_EQ(log, (std::vector<std::string>{"stuck"}));
}

TEST_F(FutureStreamTest, ChainBecomesIdleAgainWhenTheLastStepSignals)
{
    Open();
    std::function<void()> doneA, doneB;
    Continue(chain, Step("A", doneA));
    doneA();
    EXPECT_FALSE(chain->Gate->CanSignal());

    Continue(chain, Step("B", doneB));
    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts"}));
}

TEST_F(FutureStreamTest, ReleaseActionStartsItsStepWithoutWaitingForEarlierOnes)
{
    Open();
    std::function<void()> doneA, doneB;
    Continue(chain, Step("A", doneA));
    auto releaseB = Continue(chain, Step("B", doneB));

    releaseB();
    EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts"}));
    // B was already started by its own release, so A's signal finds nothing left to start.
    doneA();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FutureStreamTest, StepWithoutAChainRunsAtOnceOutsideAnyQueue)
{
    std::function<void()> done;
    // Without a chain there is nothing to wait for or to open: the signal and the returned action
    // can both be called, and neither runs the step again.
    auto release = Continue(std::shared_ptr<FutureStream>(), Step("alone", done));

    EXPECT_EQ(log, (std::vector<std::string>{"alone starts"}));
    done();
    release();
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
