/*
 * Checks the rules that elements share: when a size change is announced, and how visibility and
 * opacity are brought into range when set. The size rule is run over every kind in the table, the
 * others on a single kind.
 */
#include "platform/Element.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ElementTest : public ::testing::Test {
protected:
    // Every kind of element, since each must follow the same size rules.
    static std::vector<std::pair<std::string, std::function<std::shared_ptr<Element>()>>> Kinds()
    {
        return {{"Canvas", [] { return Canvas::Create(); }},
                {"Panel", [] { return Panel::Create(); }},
                {"Image", [] { return Image::Create(); }},
                {"Rectangle", [] { return Rectangle::Create(); }},
                {"TextBox", [] { return TextBox::Create(); }}};
    }
};

TEST_F(ElementTest, EachSizeAssignmentRaisesOneNoticeAfterStoringEvenWhenUnchanged)
{
    for (const auto& [kind, make] : Kinds()) {
        SCOPED_TRACE(kind);
        auto e = make();
        // Gives the height a known value before the handler is added, so the first notices can be
        // compared in full.
        e->SetHeight(1);
        std::vector<std::pair<double, double>> seen;
        // Reads the element from inside the handler, so a notice raised before the new value was
        // stored would show the old one.
        e->SizeChanged.Add([&] { seen.emplace_back(e->Width(), e->Height()); });
        e->SetWidth(30);
        // The same value again must still raise a notice, so a handler cannot take a notice to
        // mean that the size differs.
        e->SetWidth(30);
        e->SetHeight(12.5);
        e->SetHeight(12.5);
        EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{30, 1}, {30, 1}, {30, 12.5}, {30, 12.5}}));
    }
}

TEST_F(ElementTest, MovingRaisesNoSizeNotice)
{
    auto e = Canvas::Create();
    int notices = 0;
    e->SizeChanged.Add([&] { ++notices; });
    e->SetLeft(5);
    e->SetTop(6);
    e->SetOpacity(0.5);
    EXPECT_EQ(notices, 0);
}

TEST_F(ElementTest, VisibilityIsZeroOrHiddenAndReadsZeroOrOne)
{
    struct Case {
        int set;
        int reads;
        bool visible;
    };
    // Any value but 0 hides, negative ones too, and it reads back as 1, not as what was set.
    for (const auto& c : std::vector<Case>{{0, 0, true}, {1, 1, false}, {2, 1, false}, {-1, 1, false}, {0, 0, true}}) {
        SCOPED_TRACE(c.set);
        auto e = Rectangle::Create();
        // Hides the element first, so that setting 0 has to make it visible again and cannot pass
        // on the starting state.
        e->SetVisibility(7);
        e->SetVisibility(c.set);
        EXPECT_EQ(e->Visibility(), c.reads);
        EXPECT_EQ(e->IsVisible(), c.visible);
    }
}

TEST_F(ElementTest, OpacityIsKeptWithinZeroAndOne)
{
    auto e = Rectangle::Create();
    EXPECT_EQ(e->Opacity(), 1);
    // Values outside the range go to the nearer end: -0.5 reads 0 and 1.5 reads 1.
    for (auto [set, reads] : std::vector<std::pair<double, double>>{{0.25, 0.25}, {0, 0}, {-0.5, 0}, {1.5, 1}}) {
        e->SetOpacity(set);
        EXPECT_EQ(e->Opacity(), reads) << set;
    }
}
