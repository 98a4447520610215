/*
 * Checks the record that AdOptions fills and passes to the current advertising package. The
 * fixture installs a package that merely stores what it receives, so a test can read a request
 * back and call the functions in it. One test looks at a fresh record, the other at a filled one
 * and at the request made from it.
 */
#include "app/AdOptions.h"
#include "platform/Advertising.h"
#include "platform/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class RecordingAdvertising : public AdvertisingPackage {
public:
    void ShowPreGameAd(const AdRecord& options) override { Requests.push_back(options); }
    std::vector<AdRecord> Requests;
};

std::vector<std::string> Keys(const AdRecord& record)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : record)
        keys.push_back(key);
    return keys;
}
} // namespace

class AdOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { AdvertisingPackage::SetCurrent(package); }
    // The current package is global, so it is reset for the tests that follow.
    void TearDown() override { AdvertisingPackage::SetCurrent(nullptr); }

    std::shared_ptr<RecordingAdvertising> package = std::make_shared<RecordingAdvertising>();
};

TEST_F(AdOptionsTest, ANewRecordHoldsOnlyTheTwoNoticesThatDoNothing)
{
    AdOptions options;
    EXPECT_EQ(Keys(options.Record()), (std::vector<std::string>{"ad_finished", "ad_started"}));
    for (const char* key : {"ad_finished", "ad_started"}) {
        const auto* notice = std::get_if<std::function<void()>>(&options.Record().at(key));
        // Checks both the stored type and that a function is set, since calling an empty
        // std::function throws.
        ASSERT_TRUE(notice && *notice) << key;
        (*notice)();
    }
}

TEST_F(AdOptionsTest, EachFieldIsStoredUnderItsNameAndASecondSetReplacesIt)
{
    AdOptions options;
    auto clip = Canvas::Create();
    int finished = 0;
    options.SetClip(clip);
    options.SetId("0123456789abcdef");
    options.SetRes(AdOptions::Resolution(800, 600));
    options.SetRes(AdOptions::Resolution(1024, 768));
    options.SetAdFinished([&] { ++finished; });
    // The keys are expected in alphabetical order, not in the order of the setters: ad_finished
    // was set last and comes first.
    EXPECT_EQ(Keys(options.Record()), (std::vector<std::string>{"ad_finished", "ad_started", "clip", "id", "res"}));
    EXPECT_EQ(std::get<std::shared_ptr<Canvas>>(options.Record().at("clip")), clip);
    EXPECT_EQ(std::get<std::string>(options.Record().at("id")), "0123456789abcdef");
    EXPECT_EQ(std::get<std::string>(options.Record().at("res")), "1024x768");

    options.RequestAdvertisement();
    ASSERT_EQ(package->Requests.size(), 1u);
    // Called through the package's copy of the record, which shows that the new notice replaced
    // the idle one in the request too.
    std::get<std::function<void()>>(package->Requests[0].at("ad_finished"))();
    EXPECT_EQ(finished, 1);
}
