/*
 * Checks how console text reaches a page that takes the console over. Until then the entry's
 * writer keeps the text; the take-over sends a notice and the kept text, and later writes go both
 * to the previous output and to the page. The fake page plays the dispatcher: it records each call
 * as a pair of function token and text, then runs the test's own hook, which may write, call back
 * or throw. The tests cover the order of texts, nested calls, failures and awkward characters.
 */
#include "app/ApplicationSprite.h"
#include "app/HostPage.h"
#include "platform/Advertising.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Headless.h"

#include "FakeHostPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {
using Calls = std::vector<std::pair<std::string, std::string>>;

// Keeps the record and never finishes: the console tests want no
// advertisement lines of their own.
class SilentAdvertising : public AdvertisingPackage {
public:
    void ShowPreGameAd(const AdRecord&) override {}
};
} // namespace

// The entry in a page that offers a script bridge: the page names its
// dispatcher and hands over its console functions through the callbacks.
class ApplicationSpriteConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        ScriptBridge::SetCurrent(page);
        AdvertisingPackage::SetCurrent(std::make_shared<SilentAdvertising>());
        // Recorded before the hook runs, so an outer call stands ahead of the calls made inside
        // it, and a call that throws is still in the list.
        page->functions["dispatch"] = [this](const std::string& token, const std::string& text) {
            received.emplace_back(token, text);
            if (onCall)
                onCall(token, text);
        };
        // The entry's first line, written before the writer exists.
        entry = ApplicationSprite::CreateOn(driver.Stage());
        // Drops the advertisement line, so that the tests start with an empty output.
        driver.ConsoleLines->Lines.clear();
    }
    void TearDown() override
    {
        ScriptBridge::SetCurrent(nullptr);
        AdvertisingPackage::SetCurrent(nullptr);
    }

    // The order matters: the page names its dispatcher first, then hands over its functions for
    // plain writes and for whole lines. Without a dispatcher, forwarding stops for good.
    void TakeOver(const std::string& write = "w", const std::string& writeLine = "wl")
    {
        EXPECT_EQ(page->Invoke("__in_Method", {"dispatch"}), "02000006");
        page->Invoke("__in_Method_0155efaf_06000017", {write, writeLine});
    }
    const std::vector<std::string>& Previous() const { return driver.ConsoleLines->Lines; }

    HeadlessDriver driver{800, 600, "remote"};
    std::shared_ptr<FakeHostPage> page = std::make_shared<FakeHostPage>();
    std::shared_ptr<ApplicationSprite> entry;
    Calls received;
    std::function<void(const std::string&, const std::string&)> onCall;
};

TEST_F(ApplicationSpriteConsoleTest, KeptTextFollowsTheNoticeAndThenEveryWriteIsForwardedAsWritten)
{
    const std::vector<std::string> names{"__in_Method", "__in_Method_023377bb__023377e3_0600011c",
                                         "__in_Method_0155efaf_06000017"};
    EXPECT_EQ(page->Registered, names);

    // Before the take-over both writes are only kept: neither the previous output nor the page
    // sees them.
    Console::Write("one, ");
    Console::WriteLine("two");
    EXPECT_TRUE(Previous().empty());
    EXPECT_TRUE(page->Scripts.empty());

    TakeOver();
    // The kept text goes out as one line call, with its own line end inside: "one, " and "two"
    // become "one, two\r\n".
    const Calls atTakeOver{{"wl", ApplicationSprite::ConsoleNotice}, {"wl", "one, two\r\n"}};
    EXPECT_EQ(received, atTakeOver);
    EXPECT_EQ(Previous(), (std::vector<std::string>{ApplicationSprite::ConsoleNotice, "one, two\r\n"}));

    received.clear();
    Console::Write("three, ");
    Console::WriteLine("four");
    // The page gets the two writes apart, each through its own function, while the previous output
    // joins them into one line.
    EXPECT_EQ(received, (Calls{{"w", "three, "}, {"wl", "four"}}));
    EXPECT_EQ(Previous().back(), "three, four");
}

TEST_F(ApplicationSpriteConsoleTest, AnEmptyBufferGivesAnEmptyLine)
{
    TakeOver();
    // The kept text is sent even when there is none, so the page can count on two calls.
    EXPECT_EQ(received, (Calls{{"wl", ApplicationSprite::ConsoleNotice}, {"wl", ""}}));
}

TEST_F(ApplicationSpriteConsoleTest, ASecondTakeOverRebindsAndSendsTheNoticeAndTheFirstBufferAgain)
{
    Console::WriteLine("kept");
    TakeOver("w1", "wl1");
    Console::WriteLine("forwarded");
    received.clear();

    // The second take-over repeats "kept", written before the first one, but not "forwarded": text
    // is no longer kept once forwarding has begun.
    TakeOver("w2", "wl2");
    Console::WriteLine("later");
    const Calls expected{{"wl2", ApplicationSprite::ConsoleNotice}, {"wl2", "kept\r\n"}, {"wl2", "later"}};
    EXPECT_EQ(received, expected);
}

TEST_F(ApplicationSpriteConsoleTest, ALineWrittenWhileThePageIsBeingCalledGoesToThePreviousOutputOnly)
{
    TakeOver();
    received.clear();
    // The hook writes while the page is being called. Forwarding that line as well would enter the
    // dispatcher again from within.
    onCall = [](const std::string&, const std::string& text) {
        if (text == "ping")
            Console::WriteLine("written by the page meanwhile");
    };
    Console::WriteLine("ping");
    Console::WriteLine("after");
    EXPECT_EQ(received, (Calls{{"wl", "ping"}, {"wl", "after"}}));
    // Three lines from the end, past the notice and the kept text. "ping" stands first because the
    // previous output is written before the page is called.
    const std::vector<std::string> tail(Previous().end() - 3, Previous().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ping", "written by the page meanwhile", "after"}));
}

TEST_F(ApplicationSpriteConsoleTest, TheCallbackCallingThePageInsideAForwardedWriteStillReachesIt)
{
    TakeOver();
    received.clear();
    // Only forwarded writes are held back during a call, not the page's own callbacks. The nested
    // call carries the token "echo", so the hook does not answer it again and the nesting ends
    // there.
    onCall = [this](const std::string& token, const std::string&) {
        if (token == "wl")
            page->Invoke("__in_Method_023377bb__023377e3_0600011c", {"echo", "nested call"});
    };
    Console::WriteLine("line");
    EXPECT_EQ(received, (Calls{{"wl", "line"}, {"echo", "nested call"}}));
}

// The page asks for the console again from inside its dispatcher while the
// dispatcher is receiving a forwarded write: the write in progress finishes
// on the functions it started with, and the new ones take every later write.
TEST_F(ApplicationSpriteConsoleTest, ATakeOverFromInsideAForwardedWriteAppliesFromTheNextWrite)
{
    Console::WriteLine("kept");
    TakeOver("w1", "wl1");
    received.clear();
    // Tied to "ping", so the hook hands over new functions just once.
    onCall = [this](const std::string&, const std::string& text) {
        if (text == "ping")
            page->Invoke("__in_Method_0155efaf_06000017", {"w2", "wl2"});
    };
    Console::WriteLine("ping");
    Console::Write("more, ");
    Console::WriteLine("after");
    // The notice and the kept text of the nested take-over came while the
    // page was being called, so they went to the previous output only.
    EXPECT_EQ(received, (Calls{{"wl1", "ping"}, {"w2", "more, "}, {"wl2", "after"}}));
    // The last four lines in order: "ping", then the notice and kept text of the nested take-over,
    // then the two later writes joined into "more, after".
    const std::vector<std::string> tail(Previous().end() - 4, Previous().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ping", ApplicationSprite::ConsoleNotice, "kept\r\n", "more, after"}));
}

TEST_F(ApplicationSpriteConsoleTest, ATakeOverWithoutADispatcherStopsForwardingForGood)
{
    Console::WriteLine("kept");
    // Hands over the functions without having named a dispatcher first.
    page->Invoke("__in_Method_0155efaf_06000017", {"w", "wl"});
    // The notice got to the previous output before the page failed; the
    // kept text goes nowhere, and the failure is said.
    EXPECT_EQ(Previous(), std::vector<std::string>{ApplicationSprite::ConsoleNotice});
    EXPECT_EQ(*driver.FailureLines,
              std::vector<std::string>{
                  "handing the console over to the page: not supported: the page has named no dispatcher"});
    Console::WriteLine("after");
    EXPECT_EQ(Previous().back(), "after");

    // Naming a dispatcher and asking again does not bring the page back.
    TakeOver();
    // The second take-over still writes the notice and the kept text to the previous output, but
    // no script is run for the page, neither for them nor for this line.
    Console::WriteLine("still stopped");
    EXPECT_TRUE(page->Scripts.empty());
    const std::vector<std::string> expected{ApplicationSprite::ConsoleNotice, "after", ApplicationSprite::ConsoleNotice,
                                            "kept\r\n", "still stopped"};
    EXPECT_EQ(Previous(), expected);
    EXPECT_EQ(driver.FailureLines->size(), 1u) << "nothing more was tried";
}

TEST_F(ApplicationSpriteConsoleTest, APageThatFailsLaterStopsForwardingWithoutFailingTheWrite)
{
    TakeOver();
    received.clear();
    // The fake page throws out of its dispatcher, as a failing script would.
    onCall = [](const std::string&, const std::string& text) {
        if (text == "boom")
            throw std::runtime_error("page failure");
    };
    EXPECT_NO_THROW(Console::WriteLine("boom"));
    Console::WriteLine("after");
    // "boom" was recorded before the throw; "after" is missing because the page is not called
    // again. The previous output gets it all the same.
    EXPECT_EQ(received, (Calls{{"wl", "boom"}}));
    EXPECT_EQ(Previous().back(), "after");
    EXPECT_EQ(*driver.FailureLines,
              std::vector<std::string>{"forwarding the console to the page, which gets nothing more: page failure"});
}

TEST_F(ApplicationSpriteConsoleTest, HostileTextsReachThePageUnchanged)
{
    // These texts would break a script if pasted in unescaped: quotes, backslashes, closing tags,
    // line separators, control characters and characters beyond ASCII. The s suffix keeps the
    // bytes after the NUL, where a plain literal would end.
    const std::vector<std::string> texts{
        "a \"quoted\" text",
        "back\\slash \\\\ \\n \\",
        "\"); window.pwned = 1; (\"",
        "</script><script>window.pwned = 1</script>",
        "line\u2028and paragraph\u2029separators",
        "\r\n\t\v\f\b nul \0 \x01 \x1f \x7f"s,
        "Grüße, 日本語, 🂡🂮",
    };
    TakeOver();
    received.clear();
    Calls expected;
    for (const auto& text : texts) {
        Console::Write(text);
        Console::WriteLine(text);
        // Here the text serves as the function token too, so both arguments have to arrive
        // unchanged.
        page->Invoke("__in_Method_023377bb__023377e3_0600011c", {text, text});
        expected.insert(expected.end(), {{"w", text}, {"wl", text}, {text, text}});
    }
    EXPECT_EQ(received, expected);
}

TEST(ApplicationSpriteWithoutBridgeTest, NoCallbackIsRegisteredAndTheConsoleKeepsItsLines)
{
    HeadlessDriver driver;
    auto page = std::make_shared<FakeHostPage>();
    // Set before the entry is created, since it registers its callbacks during creation.
    page->available = false;
    ScriptBridge::SetCurrent(page);
    RegisterEmbeddedAssets();
    auto entry = ApplicationSprite::CreateOn(driver.Stage());
    Console::WriteLine("kept");
    EXPECT_TRUE(page->Registered.empty());
    // With no page to take over, the line stays in the writer and does not reach the previous
    // output.
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
    // This test has no fixture to reset the global bridge, so it does so itself.
    ScriptBridge::SetCurrent(nullptr);
}
