/*
 * Checks the link between the program and a page's script, both with no bridge installed and with
 * a recording one. ScriptBridge::Current is shared, so each test ends by setting it back to null.
 */
#include "platform/ScriptBridge.h"

#include <gtest/gtest.h>

class ScriptBridgeTest : public ::testing::Test {
protected:
    void TearDown() override { ScriptBridge::SetCurrent(nullptr); }

    // Keeps callbacks by name and script texts in order, so a test can play the page's part and
    // call back in.
    struct PageStandIn : ScriptBridge {
        bool Available() const override { return true; }
        bool RegisterCallback(const std::string& name, Callback callback) override
        {
            if (name.empty())
                return false;
            // Registering a name again replaces the earlier callback.
            Callbacks[name] = std::move(callback);
            return true;
        }
        void Call(const std::string& scriptText) override { Scripts.push_back(scriptText); }
        std::map<std::string, Callback> Callbacks;
        std::vector<std::string> Scripts;
    };
};

TEST_F(ScriptBridgeTest, TheDesktopHasNoBridge)
{
    auto& bridge = ScriptBridge::Current();
    EXPECT_FALSE(bridge.Available());
    EXPECT_FALSE(bridge.RegisterCallback("__in_Method", [](const auto&) { return std::nullopt; }));
    // Without a bridge the call must simply return.
    bridge.Call("function () { }");
}

TEST_F(ScriptBridgeTest, AnInstalledBridgeIsTheCurrentOneUntilTakenAway)
{
    auto page = std::make_shared<PageStandIn>();
    ScriptBridge::SetCurrent(page);
    EXPECT_TRUE(ScriptBridge::Current().Available());
    EXPECT_TRUE(ScriptBridge::Current().RegisterCallback("__in_Method", [](const std::vector<std::string>& args) {
        return std::optional<std::string>(args.empty() ? "none" : args[0]);
    }));
    // The empty name is refused before the callback is looked at, so the null is never stored.
    EXPECT_FALSE(ScriptBridge::Current().RegisterCallback("", nullptr));
    ScriptBridge::Current().Call("function () { return 1; }");
    // Calls the stored callback as a page would; it answers with its first argument.
    EXPECT_EQ(page->Callbacks.at("__in_Method")({"x"}), "x");
    EXPECT_EQ(page->Scripts, (std::vector<std::string>{"function () { return 1; }"}));

    ScriptBridge::SetCurrent(nullptr);
    EXPECT_FALSE(ScriptBridge::Current().Available());
}
