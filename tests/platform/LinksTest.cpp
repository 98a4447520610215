/*
 * Checks that each opened link reaches the installed opener, repeats included, and that opening
 * without one is harmless.
 */
#include "platform/Links.h"

#include <gtest/gtest.h>

class LinksTest : public ::testing::Test {
protected:
    // The opener captures a local of the test body, so it must not stay installed for later tests.
    void TearDown() override { Links::SetOpener(nullptr); }
};

TEST_F(LinksTest, OpensThroughTheInstalledOpenerAndIsQuietWithoutOne)
{
    Links::OpenInNewWindow("http://example.org/none");
    std::vector<std::string> opened;
    Links::SetOpener([&](const std::string& url) { opened.push_back(url); });
    Links::OpenInNewWindow("http://example.org/a");
    Links::OpenInNewWindow("http://example.org/a");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/a", "http://example.org/a"}));
}
