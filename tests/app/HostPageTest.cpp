/*
 * Checks the exchange between the application and the page that hosts it, using a fake page that
 * parses each script text instead of a browser. Outward, a token and a text are escaped, placed in
 * a single function call and must reach the page's dispatcher unchanged. Inward, the page calls
 * registered callbacks to name that dispatcher, to run an action by its token and to hand over its
 * console functions. The dispatcher's name is the state both directions depend on: calls are
 * refused until it is set.
 */
#include "app/HostPage.h"
#include "common/NotSupportedException.h"
#include "platform/Failures.h"

#include "FakeHostPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {
// Texts a page might be handed that would run as script, or break the call,
// if they were written into it as they stand.
const std::vector<std::string> HostileTexts{
    "",
    "plain",
    "a \"quoted\" text",
    "back\\slash \\\\ \\n \\u2028 \\",
    "\"); window.pwned = 1; (\"",
    "\\\"); window.pwned = 1; //",
    "</script><script>window.pwned = 1</script>",
    "<!-- hidden -->",
    "line\u2028and paragraph\u2029separators",
    "\r\n\t\v\f\b"s,
    "nul \0 and \x01 \x1f \x7f"s,
    "Grüße, 日本語, 🂡🂮, \u2027 \u202A",
    "'); window.pwned = 1; ('",
    "${window.pwned = 1}`",
};
} // namespace

// Installs the fake as the process-wide current bridge, which is how a page object created without
// any bridge still reaches it. Clearing it afterwards keeps later tests from calling into this
// one's fake.
class HostPageTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptBridge::SetCurrent(bridge); }
    void TearDown() override { ScriptBridge::SetCurrent(nullptr); }

    // The page's dispatcher: every call it receives, as token and text.
    void Dispatcher(const std::string& name)
    {
        // The stored function refers to this fixture, which is sound because the fixture owns the
        // bridge and outlives each call a test makes.
        bridge->functions[name] = [this](const std::string& token, const std::string& text) {
            received.emplace_back(token, text);
        };
    }

    std::shared_ptr<FakeHostPage> bridge = std::make_shared<FakeHostPage>();
    std::shared_ptr<HostPage> page = HostPage::Create();
    std::vector<std::pair<std::string, std::string>> received;
};

TEST_F(HostPageTest, EscapesTheFiveUsualCharactersAndTurnsUnsafeOnesIntoUnicodeEscapes)
{
    // Each pair is the raw text and its escaped form. A backslash followed by n becomes two
    // backslashes and n, so it comes back as two characters and not as a line break. The s suffix
    // keeps the text going past the NUL, which would otherwise end it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"plain text", "plain text"},
        {"\\", "\\\\"},
        {"\"", "\\\""},
        {"\\\"", "\\\\\\\""},
        {"\r\n\t", "\\r\\n\\t"},
        {"\\n", "\\\\n"},
        {"\\u2028", "\\\\u2028"},
        {"</script>", "\\u003C/script>"},
        {"\u2028\u2029", "\\u2028\\u2029"},
        {"\0\x01\x08\x0b\x0c\x1b\x1f\x7f"s, "\\u0000\\u0001\\u0008\\u000B\\u000C\\u001B\\u001F\\u007F"},
        // Neighbours of the separators, other non-ASCII text and a stray
        // UTF-8 byte pass as they are.
        {"\u2027\u202A", "\u2027\u202A"},
        {"Grüße, 日本語, 🂡", "Grüße, 日本語, 🂡"},
        {"'`${}>&", "'`${}>&"},
        {"\xE2\x80", "\xE2\x80"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(HostPage::Escape(text), escaped) << text;
}

TEST_F(HostPageTest, TheScriptCallsTheDispatcherWithTheTokenAndTheText)
{
    // Compared character by character, because the fake page accepts this one form and nothing
    // else.
    EXPECT_EQ(HostPage::ScriptText("marlowickDispatch", "console-write-line", "say \"hi\"\r\n"),
              "function () { return marlowickDispatch(\"console-write-line\", \"say \\\"hi\\\"\\r\\n\"); }");
    // The dispatcher's name is written without quotes, so a dotted path works; an empty token or
    // text still appears as an empty literal.
    EXPECT_EQ(HostPage::ScriptText("pageObject.dispatch", "", ""),
              "function () { return pageObject.dispatch(\"\", \"\"); }");
}

TEST_F(HostPageTest, HostileTokensAndTextsReachThePageFunctionUnchanged)
{
    page->SetDispatcherName("dispatch");
    Dispatcher("dispatch");
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& text : HostileTexts) {
        // Every text is tried in both positions, so the 14 texts make 28 calls, and the received
        // list must match them in order.
        sent.emplace_back("token", text);
        sent.emplace_back(text, "text");
    }
    for (const auto& [token, text] : sent)
        ASSERT_NO_THROW(page->Call(token, text)) << text;
    EXPECT_EQ(received, sent);
}

TEST_F(HostPageTest, TheCallbacksNameTheDispatcherCallItAndHandOverTheConsoleFunctions)
{
    // Stays empty until the page calls the third callback; registering alone hands over nothing.
    std::vector<HostPage::TextAction> console;
    page->RegisterCallbacks(*bridge, [&](HostPage::TextAction write, HostPage::TextAction writeLine) {
        console = {std::move(write), std::move(writeLine)};
    });
    const std::vector<std::string> names{"__in_Method", "__in_Method_023377bb__023377e3_0600011c",
                                         "__in_Method_0155efaf_06000017"};
    EXPECT_EQ(bridge->Registered, names);

    Dispatcher("first");
    Dispatcher("second");
    // Naming a dispatcher again replaces the earlier one, while the returned value stays the same.
    EXPECT_EQ(bridge->Invoke("__in_Method", {"first"}), "02000006");
    EXPECT_EQ(bridge->Invoke("__in_Method", {"second"}), "02000006");
    EXPECT_EQ(page->DispatcherName(), "second");

    // A token the page never used before goes back to it as it came.
    EXPECT_EQ(bridge->Invoke("__in_Method_023377bb__023377e3_0600011c", {"never-seen", "a text"}), std::nullopt);
    // The two arguments are the tokens for write and write-line. The line function is called first
    // below, to show that each keeps its own token whatever the order.
    EXPECT_EQ(bridge->Invoke("__in_Method_0155efaf_06000017", {"w", "wl"}), std::nullopt);
    ASSERT_EQ(console.size(), 2u);
    console[1]("a line");
    console[0]("a write");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"never-seen", "a text"}, {"wl", "a line"}, {"w", "a write"}};
    EXPECT_EQ(received, expected);
}

TEST_F(HostPageTest, ACallbackThePageRefusesOrThrowsOnDoesNotKeepTheOthersFromBeingRegistered)
{
    std::vector<std::string> failures;
    // The sink refers to a local list, so it is removed again before that list goes out of scope.
    Failures::SetSink([&](const std::string& line) { failures.push_back(line); });
    bridge->throwing.insert("__in_Method");
    bridge->refused.insert("__in_Method_023377bb__023377e3_0600011c");
    // The console handler may be null here because the page never calls the callback that would
    // use it.
    page->RegisterCallbacks(*bridge, nullptr);
    Failures::SetSink(nullptr);
    EXPECT_EQ(bridge->Registered, std::vector<std::string>{"__in_Method_0155efaf_06000017"});
    // The one that threw is said; a refusal is the page's answer, not a failure.
    EXPECT_EQ(failures, std::vector<std::string>{
                            "registering the page callback __in_Method: the page threw while taking __in_Method"});
}

TEST_F(HostPageTest, WithoutADispatcherACallIsNotSupportedAndNothingReachesThePage)
{
    EXPECT_THROW(page->Call("token", "text"), NotSupportedException);
    page->SetDispatcherName("dispatch");
    // An empty name clears the one just set, so the object is back to having no dispatcher.
    page->SetDispatcherName("");
    EXPECT_EQ(page->DispatcherName(), std::nullopt);
    EXPECT_THROW(page->Resolve("token")("text"), NotSupportedException);
    // The refusal comes before any script text is handed to the bridge.
    EXPECT_TRUE(bridge->Scripts.empty());
}

TEST_F(HostPageTest, OurOwnActionsKeepTheirFirstTokenAndResolveToThemselves)
{
    page->SetDispatcherName("dispatch");
    Dispatcher("dispatch");
    std::vector<std::string> heard;
    auto one = std::make_shared<HostPage::TextAction>([&](const std::string& t) { heard.push_back("one " + t); });
    auto two = std::make_shared<HostPage::TextAction>([&](const std::string& t) { heard.push_back("two " + t); });
    // Tokens are numbered from 1 in the order actions are first asked about; asking again for the
    // same shared action returns its token and uses up no number.
    EXPECT_EQ(page->TokenOf(one), "_DefinedByPlugin1");
    EXPECT_EQ(page->TokenOf(two), "_DefinedByPlugin2");
    EXPECT_EQ(page->TokenOf(one), "_DefinedByPlugin1");

    // Token 2 was handed out, so it runs our own action without involving the page. Token 3 was
    // not, so it is taken as the page's and sent to the dispatcher.
    page->Resolve("_DefinedByPlugin2")("x");
    page->Resolve("_DefinedByPlugin3")("y");
    EXPECT_EQ(heard, std::vector<std::string>{"two x"});
    const std::vector<std::pair<std::string, std::string>> expected{{"_DefinedByPlugin3", "y"}};
    EXPECT_EQ(received, expected);
}

TEST_F(HostPageTest, APageScriptThatFailsReachesTheCaller)
{
    // The fake page has no function of this name and throws, and the call must let that through
    // instead of swallowing it.
    page->SetDispatcherName("missing");
    EXPECT_THROW(page->Call("token", "text"), std::runtime_error);
}
