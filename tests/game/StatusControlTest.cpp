/*
 * Checks the status panel on its own, with no stage or game around it. Tests set its public
 * numbers, call Update and read the three text boxes back. The numbers and the texts are separate
 * state, joined only when Update runs, so every check of a new text needs that call first.
 */
#include "game/StatusControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StatusControlTest : public ::testing::Test {
protected:
    std::vector<std::string> Lines() const
    {
        return {status.ScoreBox()->Text(), status.MovesBox()->Text(), status.CardsLeftBox()->Text()};
    }

    StatusControl status;
};

TEST_F(StatusControlTest, ThreeEmptyCentredLinesOnATransparentPanel)
{
    auto c = status.Container();
    EXPECT_EQ(c->Width(), 200);
    EXPECT_EQ(c->Height(), 60);
    ASSERT_EQ(c->Children().size(), 3u);
    const std::vector<std::shared_ptr<TextBox>> boxes = {status.ScoreBox(), status.MovesBox(), status.CardsLeftBox()};
    for (int i = 0; i < 3; ++i) {
        const auto& box = boxes[i];
        EXPECT_EQ(c->Children()[i], box);
        // Lines lie 20 apart, so the third starts at 40 and three steps fill the panel's height of
        // 60.
        EXPECT_EQ((Point{box->Left(), box->Top()}), (Point{0, 20.0 * i}));
        EXPECT_EQ(box->Width(), 200);
        EXPECT_EQ(box->Text(), "");
        EXPECT_EQ(box->TextAlignment(), TextAlignment::Center);
        EXPECT_EQ(box->Foreground(), Colors::White);
        EXPECT_TRUE(box->TransparentBackground());
        EXPECT_EQ(box->BorderThickness(), 0);
        EXPECT_TRUE(box->IsReadOnly());
        EXPECT_EQ(box->FontSize(), TextBox::DefaultFontSize);
    }
}

TEST_F(StatusControlTest, ValuesShowOnlyAtUpdate)
{
    // Score and CardsLeft stay untouched, so the zeros shown after Update are their starting
    // values.
    status.Moves = 3;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", ""}));
    status.Update();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Score: 0", "Moves: 3", "Cards left: 0"}));
    // With no second Update the old text has to stay.
    status.CardsLeft = 40;
    EXPECT_EQ(status.CardsLeftBox()->Text(), "Cards left: 0");
}

TEST_F(StatusControlTest, NegativeValueLeavesItsLineAsItWas)
{
    // The game's own use: the score is never shown.
    status.Score = -1;
    status.CardsLeft = 52;
    status.Update();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "Moves: 0", "Cards left: 52"}));

    // Puts 5 and 51 on show first, so that the negative values below have earlier text to
    // preserve.
    status.Moves = 5;
    status.CardsLeft = 51;
    status.Update();
    status.Moves = -1;
    status.CardsLeft = -7;
    status.Score = 12;
    status.Update();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Score: 12", "Moves: 5", "Cards left: 51"}));
}
