/*
 * Checks a text box's defaults, its sizing to the text, its line breaks and what it draws. The
 * fixture installs a simple text measure before giving the box its text, so expected sizes can be
 * worked out by hand. Drawing goes to a recording target, whose operations are compared as
 * summaries or read one by one; the text is drawn last, which is why tests look at the last
 * operation.
 */
#include "RecordingDrawTarget.h"

#include "platform/Element.h"
#include "platform/TextMetrics.h"

#include <gtest/gtest.h>

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A measure easy to reason about: each character as wide as the size,
        // each line as high.
        TextMetrics::SetMeasurer([](const std::string&, int size, const std::string& text) {
            // A line feed starts a new line and resets the running width, so the result is the
            // widest line, not the total. At size 10, "ab\ncd" measures 20 by 20.
            double widest = 0, width = 0, lines = 1;
            for (char ch : text) {
                if (ch == '\n') {
                    ++lines;
                    width = 0;
                } else {
                    widest = std::max(widest, width += size);
                }
            }
            return std::pair{widest, lines * size};
        });
        // Set after the measurer is in place, because the box takes its size from the measure.
        box->SetText("hello");
    }
    // The measurer is shared by the whole process, so it is taken out again before other tests
    // run.
    void TearDown() override { TextMetrics::SetMeasurer(nullptr); }

    std::vector<std::string> Drawn()
    {
        RecordingDrawTarget target;
        DrawTree(*box, target);
        return target.Summaries();
    }

    std::shared_ptr<TextBox> box = TextBox::Create();
};

TEST_F(TextBoxTest, DefaultsToAnEditableVerdanaFieldOnWhiteWithAGreyBorder)
{
    EXPECT_EQ(box->FontFamily(), "Verdana");
    EXPECT_FALSE(box->IsReadOnly());
    EXPECT_FALSE(box->TransparentBackground());
    EXPECT_EQ(box->BorderThickness(), 1);
    EXPECT_EQ(box->Foreground(), Colors::Black);
    EXPECT_EQ(box->TextAlignment(), TextAlignment::Left);

    box->SetWidth(60);
    box->SetHeight(20);
    // Background first, then the top, bottom, left and right edges, then the text. The far edges
    // start at 20 - 1 = 19 and 60 - 1 = 59, and the text gets the full box, not one narrowed by
    // the border.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"fill 0,0,60,20 FFFFFFFF", "fill 0,0,60,1 FF808080",
                                                 "fill 0,19,60,1 FF808080", "fill 0,0,1,20 FF808080",
                                                 "fill 59,0,1,20 FF808080", "text 0,0,60,20 'hello' Verdana 10"}));
}

TEST_F(TextBoxTest, NoBorderAndTransparentBackgroundLeaveOnlyTheText)
{
    box->SetBorderThickness(0);
    box->SetTransparentBackground(true);
    box->SetFontFamily("DejaVu Sans");
    box->SetWidth(60);
    box->SetHeight(20);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text 0,0,60,20 'hello' DejaVu Sans 10"}));
}

TEST_F(TextBoxTest, FontIsDrawnAtTheWholeSizeOneBelowTheValue)
{
    // The fraction is dropped, not rounded: 11.9 gives 10, the same as 11.
    for (auto [size, drawn] : std::vector<std::pair<double, int>>{{11, 10}, {11.9, 10}, {12, 11}, {14.5, 13}, {2, 1}}) {
        box->SetFontSize(size);
        EXPECT_EQ(box->DrawnFontSize(), drawn) << size;
        RecordingDrawTarget target;
        DrawTree(*box, target);
        ASSERT_FALSE(target.Ops.empty());
        EXPECT_EQ(target.Ops.back().Text.PixelSize, drawn) << size;
    }
}

TEST_F(TextBoxTest, EachCarriageReturnLineFeedPairIsOneLineBreak)
{
    struct Case {
        std::string text, shown;
    };
    for (const auto& c : std::vector<Case>{{"a\r\nb", "a\nb"},
                                           {"one\r\n", "one\n"},
                                           {"\r\n\r\n", "\n\n"},
                                           {"a\r\n\r\nb", "a\n\nb"},
                                           {"plain", "plain"}}) {
        box->SetText(c.text);
        EXPECT_EQ(box->DisplayText(), c.shown);
    }
    box->SetText("ab\r\ncd");
    // Two lines of the drawn size 10, plus 4 for the space around the text.
    EXPECT_EQ(box->Height(), 2 * 10 + 4);
}

TEST_F(TextBoxTest, IsSizedToTheTextUntilASizeIsAssigned)
{
    double shortWidth = box->Width();
    box->SetText("hello, world");
    EXPECT_GT(box->Width(), shortWidth);
    double height = box->Height();
    box->SetWidth(33);
    box->SetText("a much longer text than before");
    EXPECT_EQ(box->Width(), 33);
    // Assigning the width fixes the width alone. The height still follows the text, and the longer
    // text stays on one line despite the width of 33.
    EXPECT_EQ(box->Height(), height);
    box->SetHeight(7);
    EXPECT_EQ(box->Height(), 7);
}

TEST_F(TextBoxTest, TextColourAndAlignmentReachTheDrawing)
{
    box->SetForeground(0xFF204060);
    box->SetTextAlignment(TextAlignment::Center);
    RecordingDrawTarget target;
    DrawTree(*box, target);
    ASSERT_FALSE(target.Ops.empty());
    EXPECT_EQ(target.Ops.back().Colour, 0xFF204060u);
    EXPECT_EQ(target.Ops.back().Text.Alignment, TextAlignment::Center);
}

TEST_F(TextBoxTest, TakesThePointerOverItsWholeBoxEvenWithoutBackground)
{
    box->SetTransparentBackground(true);
    box->SetBorderThickness(0);
    box->SetWidth(50);
    box->SetHeight(10);
    EXPECT_TRUE(box->HitsSelf({49, 9}));
    // The right edge is exclusive: a box 50 wide ends before x = 50.
    EXPECT_FALSE(box->HitsSelf({50, 5}));
}
