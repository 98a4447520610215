/*
 * Checks that BindWeak turns an owner and a member function into a callable that reaches the owner
 * while it lives and does nothing afterwards.
 */
#include "common/BindWeak.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes to a log that outlives it, so that a call after its end would show.
struct Recorder {
    explicit Recorder(std::shared_ptr<Log> log) : Calls(std::move(log)) {}
    // Shared with the test, which can therefore still read the log once the recorder is destroyed.
    std::shared_ptr<Log> Calls;
    void Ping() { Calls->push_back("ping"); }
    void Take(const std::string& text, int n) { Calls->push_back(text + std::to_string(n)); }
    void Keep(std::unique_ptr<int> value) { Calls->push_back("kept " + std::to_string(*value)); }
};

struct DerivedRecorder : Recorder {
    using Recorder::Recorder;
};

TEST(BindWeakTest, CallsTheMemberWithTheArgumentsWhileTheOwnerLives)
{
    auto log = std::make_shared<Log>();
    auto owner = std::make_shared<DerivedRecorder>(log);
    // The member belongs to the base while the owner is of the derived type; shared and weak
    // pointers are both accepted.
    auto ping = BindWeak(owner, &Recorder::Ping);
    auto take = BindWeak(std::weak_ptr(owner), &Recorder::Take);
    auto keep = BindWeak(owner, &Recorder::Keep);

    ping();
    take("moves ", 3);
    // A unique_ptr cannot be copied, so the argument must be moved all the way through to Keep.
    keep(std::make_unique<int>(7));

    EXPECT_EQ(*log, (Log{"ping", "moves 3", "kept 7"}));
}

TEST(BindWeakTest, NeitherKeepsTheOwnerAliveNorCallsItOnceItIsGone)
{
    auto log = std::make_shared<Log>();
    auto owner = std::make_shared<Recorder>(log);
    std::weak_ptr<Recorder> watch = owner;
    auto take = BindWeak(owner, &Recorder::Take);

    // take still exists here, so the expired watch proves that it holds no owning reference.
    owner.reset();
    take("after ", 1);

    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(log->empty());
}

} // namespace
