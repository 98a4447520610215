/*
 * Follows the advertisement shown before play, from the entry's request to the freed table.
 * Creating the entry on a "remote" stage lays a shade over the table, puts a clip above the canvas
 * and sends one request to the current package. The recording package never finishes by itself, so
 * a test ends the advertisement with Finish; without a package, a countdown does it on the
 * driver's clock. The tests also watch the two console lines, whose destination depends on whether
 * the entry was on the stage while being constructed.
 */
#include "app/AdOptions.h"
#include "app/ApplicationSprite.h"
#include "app/LocalTime.h"
#include "game/GameMenu.h"
#include "game/TessalineCanvas.h"
#include "game/TessalineGame.h"
#include "platform/Advertising.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Headless.h"
#include "toolkit/SimpleCarouselControl.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {
// Advancing the clock by this much lets the menu reach its place before its picture is looked up.
constexpr int SlideMs = 31 * Timings::TweenStepMs;
// The stand-in counts down three seconds.
constexpr int StandInMs = 3000;

// Keeps every request; the test calls its completion when it likes.
class RecordingAdvertising : public AdvertisingPackage {
public:
    void ShowPreGameAd(const AdRecord& options) override { Requests.push_back(options); }
    std::vector<AdRecord> Requests;
};

// A missing key or another type gives an empty value, so a comparison fails with a readable
// message where std::get would throw.
template <class T>
T Field(const AdRecord& record, const char* key)
{
    auto it = record.find(key);
    if (it == record.end() || !std::holds_alternative<T>(it->second))
        return T{};
    return std::get<T>(it->second);
}

// 5 March 2027, 9:07:02 in the morning.
std::tm MorningOfTheFifthOfMarch()
{
    std::tm t{};
    t.tm_mday = 5;
    // Months count from 0 and years from 1900, so March is 2 and 2027 is stored as 127.
    t.tm_mon = 2;
    t.tm_year = 2027 - 1900;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 2;
    return t;
}
} // namespace

// The entry in a page: sandbox type "remote", so that it asks for an
// advertisement before play, with a fixed local time.
class ApplicationSpriteAdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        LocalTime::SetClock(MorningOfTheFifthOfMarch);
        AdvertisingPackage::SetCurrent(package);
    }
    void TearDown() override
    {
        LocalTime::SetClock(nullptr);
        AdvertisingPackage::SetCurrent(nullptr);
    }

    // Kept out of SetUp so that a test can first resize the stage, change the package or create
    // the entry in another way.
    void Start() { entry = ApplicationSprite::CreateOn(driver.Stage()); }
    TessalineCanvas& Screen() const { return *entry->Content(); }
    // The last child is the shade only while the advertisement shows; a test that needs it
    // afterwards must keep the pointer.
    std::shared_ptr<Element> Shade() const { return Screen().Children().back(); }
    const AdRecord& Request() const { return package->Requests.at(0); }
    std::shared_ptr<Canvas> Clip() const { return Field<std::shared_ptr<Canvas>>(Request(), "clip"); }
    void Finish() const { Field<std::function<void()>>(Request(), "ad_finished")(); }

    // The lines the console writer kept, as a page taking over would get them.
    std::string KeptText() const
    {
        std::vector<std::string> lines;
        // A take-over sends two lines, the notice and then the kept text as a whole. Any other
        // number gives an empty text here, which no expectation below accepts.
        entry->InitializeConsoleFormWriter([](const std::string&) {},
                                           [&](const std::string& line) { lines.push_back(line); });
        return lines.size() == 2 ? lines[1] : std::string();
    }

    // The middle of the menu entry's picture, once the menu is in.
    Point EntryPicture() const
    {
        const auto& target = Screen().Menu()->Carousel()->Overlay()->Children().back();
        Point p = target->PositionOnStage();
        return {p.X + target->Width() / 2, p.Y + target->Height() / 2};
    }
    // Child 2 is the game layer, after the felt and the borders; it has children once a game has
    // been dealt.
    bool Dealt() const
    {
        auto layer = std::dynamic_pointer_cast<Panel>(Screen().Children().at(2));
        return layer && !layer->Children().empty();
    }

    HeadlessDriver driver{800, 600, "remote"};
    std::shared_ptr<RecordingAdvertising> package = std::make_shared<RecordingAdvertising>();
    std::shared_ptr<ApplicationSprite> entry;
};

TEST_F(ApplicationSpriteAdTest, TheInstalledApplicationShowsNoAdvertisement)
{
    // This driver has no sandbox type given, unlike the fixture's own. The recording package is
    // still current, so an empty list means that nothing was asked.
    HeadlessDriver desktop;
    entry = ApplicationSprite::CreateOn(desktop.Stage());
    EXPECT_TRUE(package->Requests.empty());
    EXPECT_EQ(entry->Children().size(), 1u);
    EXPECT_EQ(Screen().Children().size(), 4u) << "felt, borders, game layer and menu";
    EXPECT_TRUE(desktop.ConsoleLines->Lines.empty());
}

TEST_F(ApplicationSpriteAdTest, TheShadeCoversTheTableAndTheClipLiesAboveTheCanvas)
{
    Start();
    ASSERT_EQ(package->Requests.size(), 1u);
    // The four usual children and the shade.
    ASSERT_EQ(Screen().Children().size(), 5u);
    auto shade = std::dynamic_pointer_cast<Rectangle>(Shade());
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->Fill()->Color, Colors::Black);
    EXPECT_EQ(shade->Width(), 800);
    EXPECT_EQ(shade->Height(), 600);
    EXPECT_DOUBLE_EQ(shade->Opacity(), 0.5);
    EXPECT_EQ(shade->Left(), 0);
    EXPECT_EQ(shade->Top(), 0);

    const std::vector<std::shared_ptr<Element>> children{entry->Content(), Clip()};
    EXPECT_EQ(entry->Children(), children);
    // The entry leaves the clip empty for the package to fill, and the recording package draws
    // nothing.
    EXPECT_TRUE(Clip()->Children().empty());
}

TEST_F(ApplicationSpriteAdTest, TheRequestNamesTheClipTheGameAndTheResolutionAndNothingElse)
{
    Start();
    std::vector<std::string> keys;
    for (const auto& [key, value] : Request())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_finished", "ad_started", "clip", "id", "res"}));
    EXPECT_EQ(Field<std::string>(Request(), "id"), entry->AdGameId);
    EXPECT_TRUE(std::regex_match(entry->AdGameId, std::regex("[0-9a-f]{16}"))) << entry->AdGameId;
    EXPECT_EQ(Field<std::string>(Request(), "res"), "800x600");
    auto started = Field<std::function<void()>>(Request(), "ad_started");
    ASSERT_TRUE(started);
    // The start notice has to be callable yet change nothing: the shade is still the fifth child.
    started();
    EXPECT_EQ(Screen().Children().size(), 5u);
}

TEST_F(ApplicationSpriteAdTest, OnTheStageAtConstructionTheFirstLineGoesStraightToTheDefaultOutput)
{
    Start();
    EXPECT_EQ(driver.ConsoleLines->Lines,
              std::vector<std::string>{"05.03.2027 09:07:02 can we get some ads? { sandboxType = remote }"});
}

TEST_F(ApplicationSpriteAdTest, AddedToTheStageLaterBothLinesPassThroughTheConsoleWriter)
{
    // Created off the stage, the entry has its console writer in place before the request is made,
    // so the first line is kept with the second.
    entry = ApplicationSprite::Create();
    driver.Stage()->AddChild(entry);
    ASSERT_EQ(package->Requests.size(), 1u);
    // Changed between the two lines to show that each one reads the sandbox type when it is
    // written.
    driver.Stage()->SetSandboxType("browser");
    Finish();
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
    EXPECT_EQ(KeptText(), "05.03.2027 09:07:02 can we get some ads? { sandboxType = remote }\r\n"
                          "05.03.2027 09:07:02 ready! { sandboxType = browser }\r\n");
}

TEST_F(ApplicationSpriteAdTest, TheShadeTakesThePointerUntilTheCompletionFreesTheTable)
{
    Start();
    driver.Advance(SlideMs);
    Point picture = EntryPicture();
    EXPECT_EQ(driver.Stage()->HitTest(picture), Shade());
    driver.Click(picture.X, picture.Y);
    // Gives a click that had slipped through the shade time to show its effect before the check.
    driver.Advance(SlideMs);
    EXPECT_FALSE(Dealt());

    // The line is written with the table already free.
    bool freeAtTheLine = false;
    auto shade = Shade();
    // Taken over before Finish, so that the line arrives at the moment it is written and the
    // function can look at both parents just then.
    entry->InitializeConsoleFormWriter([](const std::string&) {},
                                       [&](const std::string& line) {
                                           if (line.find("ready!") != std::string::npos)
                                               freeAtTheLine = !shade->Parent() && !Clip()->Parent();
                                       });
    Finish();
    EXPECT_TRUE(freeAtTheLine);
    EXPECT_EQ(Screen().Children().size(), 4u);
    EXPECT_EQ(entry->Children().size(), 1u);

    // The same click as before, now with nothing over the menu. No time is advanced afterwards:
    // the deal has to come with the click itself.
    picture = EntryPicture();
    driver.Click(picture.X, picture.Y);
    EXPECT_TRUE(Dealt());
}

TEST_F(ApplicationSpriteAdTest, AResizeWhileTheAdvertisementShowsLeavesTheShadeAndTheResolutionAlone)
{
    Start();
    // The canvas follows the stage to 1000 by 700, while the shade and the text in the request
    // keep the size they were made with.
    driver.Stage()->Resize(1000, 700);
    EXPECT_EQ(Screen().Width(), 1000);
    EXPECT_EQ(Screen().Height(), 700);
    EXPECT_EQ(Shade()->Width(), 800);
    EXPECT_EQ(Shade()->Height(), 600);
    EXPECT_EQ(Field<std::string>(Request(), "res"), "800x600");
}

TEST_F(ApplicationSpriteAdTest, TheResolutionIsTheStageSizeAtTheRequest)
{
    // Resized before the entry exists, so both the text and the shade have to take 1024 by 768 and
    // not the driver's first size.
    driver.Stage()->Resize(1024, 768);
    Start();
    EXPECT_EQ(Field<std::string>(Request(), "res"), "1024x768");
    EXPECT_EQ(Shade()->Width(), 1024);
    EXPECT_EQ(Shade()->Height(), 768);
}

TEST_F(ApplicationSpriteAdTest, TheStandInCountsDownInTheClipAndThenFreesTheTable)
{
    // With no package set the countdown runs. The recording package gets no request then, so the
    // clip is taken from the entry's children.
    AdvertisingPackage::SetCurrent(nullptr);
    Start();
    auto clip = std::dynamic_pointer_cast<Canvas>(entry->Children().back());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Children().size(), 1u);
    // At 2999 ms everything still stands; the next millisecond ends it.
    driver.Advance(StandInMs - 1);
    EXPECT_EQ(Screen().Children().size(), 5u);
    EXPECT_EQ(clip->Parent(), entry);

    driver.Advance(1);
    EXPECT_EQ(Screen().Children().size(), 4u);
    EXPECT_FALSE(clip->Parent());
    // Only the second line was kept, since the first went to the default output during
    // construction.
    EXPECT_EQ(KeptText(), "05.03.2027 09:07:02 ready! { sandboxType = remote }\r\n");
}
