#include "FakePictures.h"

#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <map>

// One scene, named parts, and a table of points with what each should hit.
class StageHitTestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Assets::Clear();
        RegisterFakePicture("assets/hit.png", 20, 20);

        // A panel without background at (100, 100) holding two overlapping
        // rectangles; the later one is on top.
        auto bare = Add("bare", Canvas::Create(), stage, 100, 100);
        Add("low", Filled(40, 40), bare, 0, 0);
        Add("high", Filled(40, 40), bare, 20, 20);

        // A panel with a background; its child is invisible by opacity.
        auto solid = Add("solid", Canvas::Create(), stage, 300, 100);
        std::static_pointer_cast<Panel>(solid)->SetBackground(std::make_shared<SolidColorBrush>(Colors::Black));
        solid->SetWidth(50);
        solid->SetHeight(50);
        auto ghost = Add("ghost", Filled(10, 10), solid, 5, 5);
        ghost->SetOpacity(0);

        // A hidden rectangle above a picture, and a fill-less rectangle.
        Add("picture", Image::Create("assets/hit.png"), stage, 500, 100);
        Add("hidden", Filled(20, 20), stage, 500, 100)->SetVisibility(1);
        auto noFill = Rectangle::Create();
        noFill->SetWidth(30);
        noFill->SetHeight(30);
        Add("nofill", noFill, stage, 600, 100);

        // A hidden panel's child, and a clipped panel's child.
        auto hiddenPanel = Add("hiddenpanel", Canvas::Create(), stage, 100, 300);
        hiddenPanel->SetVisibility(1);
        Add("underhidden", Filled(20, 20), hiddenPanel, 0, 0);
        auto clipped = Add("clipped", Canvas::Create(), stage, 300, 300);
        clipped->SetClip(Rect{0, 0, 10, 10});
        Add("inclip", Filled(20, 20), clipped, 0, 0);

        // A text field with neither background nor border.
        auto text = TextBox::Create();
        text->SetTransparentBackground(true);
        text->SetBorderThickness(0);
        text->SetWidth(40);
        text->SetHeight(12);
        Add("text", text, stage, 500, 300);
    }
    void TearDown() override { Assets::Clear(); }

    static std::shared_ptr<Element> Filled(double w, double h)
    {
        auto r = Rectangle::Create();
        r->SetFill(std::make_shared<SolidColorBrush>(Colors::White));
        r->SetWidth(w);
        r->SetHeight(h);
        return r;
    }

    std::shared_ptr<Element> Add(const std::string& name, std::shared_ptr<Element> e,
                                 const std::shared_ptr<Element>& parent, double x, double y)
    {
        e->SetLeft(x);
        e->SetTop(y);
        std::static_pointer_cast<Panel>(parent)->AddChild(e);
        names[e.get()] = name;
        return e;
    }

    std::string HitAt(double x, double y)
    {
        auto hit = stage->HitTest({x, y});
        return hit ? names[hit.get()] : "nothing";
    }

    std::shared_ptr<Stage> stage = Stage::Create();
    std::map<const Element*, std::string> names;
};

TEST_F(StageHitTestTest, TopmostVisibleElementWithSomethingDrawnIsHit)
{
    struct Case {
        double x, y;
        std::string hit;
    };
    for (const auto& c : std::vector<Case>{
             {105, 105, "low"},     {130, 130, "high"},    {155, 155, "high"},    {150, 105, "nothing"},
             {100, 100, "low"},     {139.99, 110, "low"},  {140, 110, "nothing"}, {99.5, 100, "nothing"},
             {307, 107, "ghost"},   {340, 140, "solid"},   {350, 140, "nothing"}, {505, 105, "picture"},
             {519, 119, "picture"}, {520, 110, "nothing"}, {610, 110, "nothing"}, {105, 305, "nothing"},
             {305, 305, "inclip"},  {315, 315, "nothing"}, {539, 311, "text"},    {10, 10, "nothing"},
         })
        EXPECT_EQ(HitAt(c.x, c.y), c.hit) << c.x << ", " << c.y;
}
