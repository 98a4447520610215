#include "platform/Stage.h"

#include <gtest/gtest.h>

class StageTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::Create();
};

TEST_F(StageTest, IsEightHundredBySixHundredInTheDesktopRuntimeByDefault)
{
    EXPECT_EQ(stage->StageWidth(), 800);
    EXPECT_EQ(stage->StageHeight(), 600);
    EXPECT_EQ(stage->SandboxType(), "application");
    auto page = Stage::Create(1024, 768, "remote");
    EXPECT_EQ(page->StageWidth(), 1024);
    EXPECT_EQ(page->StageHeight(), 768);
    EXPECT_EQ(page->SandboxType(), "remote");
}

TEST_F(StageTest, ResizeStoresTheSizeThenRaisesOneNotice)
{
    std::vector<std::pair<int, int>> seen;
    stage->Resized.Add([&] { seen.emplace_back(stage->StageWidth(), stage->StageHeight()); });
    stage->Resize(1000, 700);
    stage->Resize(1000, 700);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1000, 700}, {1000, 700}}));
}

TEST_F(StageTest, OnlyVisibleChangesOnTheStageAskForDrawing)
{
    auto shown = Canvas::Create();
    auto hidden = Canvas::Create();
    auto inHidden = Rectangle::Create();
    auto offStage = Rectangle::Create();
    hidden->SetVisibility(1);
    hidden->AddChild(inHidden);
    stage->AddChild(shown);
    stage->AddChild(hidden);

    struct Case {
        std::string what;
        std::function<void()> change;
        bool dirty;
    };
    for (const auto& c : std::vector<Case>{
             {"move a shown element", [&] { shown->SetLeft(3); }, true},
             {"move inside a hidden one", [&] { inHidden->SetLeft(3); }, false},
             {"resize inside a hidden one", [&] { inHidden->SetWidth(3); }, false},
             {"change an element not on the stage", [&] { offStage->SetOpacity(0.5); }, false},
             {"show the hidden one", [&] { hidden->SetVisibility(0); }, true},
             {"hide it again", [&] { hidden->SetVisibility(1); }, true},
             {"hide what is already hidden", [&] { hidden->SetVisibility(2); }, false},
             {"attach to the stage", [&] { stage->AddChild(offStage); }, true},
             {"detach from the stage", [&] { stage->RemoveChild(offStage); }, true},
             {"resize the stage", [&] { stage->Resize(640, 480); }, true},
         }) {
        stage->ClearDirty();
        c.change();
        EXPECT_EQ(stage->Dirty(), c.dirty) << c.what;
    }
}
