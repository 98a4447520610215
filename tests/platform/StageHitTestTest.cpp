/*
 * Checks which element the stage reports under a point, in two ways. The first fixture builds a
 * fixed scene and compares points with names written out by hand. The second grows a random tree,
 * keeps changing it, and compares HitTest with a plain recursive walk that keeps no state between
 * calls. A mismatch there means that HitTest's kept boxes no longer fit the tree. Both fixtures
 * register their pictures before building any image, since creating one needs its path registered.
 */
#include "FakePictures.h"

#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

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
        // On the stage low covers 100 to 140 and high covers 120 to 160 both ways, so 130, 130
        // lies in both, while 150, 105 lies only in the bare panel.
        Add("high", Filled(40, 40), bare, 20, 20);

        // A panel with a background; its child is invisible by opacity.
        auto solid = Add("solid", Canvas::Create(), stage, 300, 100);
        std::static_pointer_cast<Panel>(solid)->SetBackground(std::make_shared<SolidColorBrush>(Colors::Black));
        solid->SetWidth(50);
        solid->SetHeight(50);
        auto ghost = Add("ghost", Filled(10, 10), solid, 5, 5);
        // Opacity 0 does not take an element out of hit testing, so ghost must be found in front
        // of solid.
        ghost->SetOpacity(0);

        // A hidden rectangle above a picture, and a fill-less rectangle.
        Add("picture", Image::Create("assets/hit.png"), stage, 500, 100);
        // It lies exactly over the picture, which must be hit through it.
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
        // The clip is in the panel's own coordinates and also cuts its children: inclip is 20 wide
        // but can be hit only in its first 10.
        clipped->SetClip(Rect{0, 0, 10, 10});
        Add("inclip", Filled(20, 20), clipped, 0, 0);

        // A text field with neither background nor border.
        auto text = TextBox::Create();
        text->SetTransparentBackground(true);
        text->SetBorderThickness(0);
        text->SetWidth(40);
        text->SetHeight(12);
        // The field covers 500 to 540 by 300 to 312 and must be hit over that whole box, though it
        // shows no background, border or text.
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
        // The cast is unchecked, so the parent passed in must be a panel.
        std::static_pointer_cast<Panel>(parent)->AddChild(e);
        // Raw pointers serve as keys; they stay valid because the tree holds the elements for the
        // whole test.
        names[e.get()] = name;
        return e;
    }

    std::string HitAt(double x, double y)
    {
        auto hit = stage->HitTest({x, y});
        // The stage has no name, so a hit on it would give an empty string, which no row expects,
        // rather than the word nothing.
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
    // Boxes include their left and top edges but not their right and bottom ones: 100 and 139.99
    // hit low, while 99.5 and 140 miss it.
    for (const auto& c : std::vector<Case>{
             {105, 105, "low"},     {130, 130, "high"},    {155, 155, "high"},    {150, 105, "nothing"},
             {100, 100, "low"},     {139.99, 110, "low"},  {140, 110, "nothing"}, {99.5, 100, "nothing"},
             {307, 107, "ghost"},   {340, 140, "solid"},   {350, 140, "nothing"}, {505, 105, "picture"},
             {519, 119, "picture"}, {520, 110, "nothing"}, {610, 110, "nothing"}, {105, 305, "nothing"},
             {305, 305, "inclip"},  {315, 315, "nothing"}, {539, 311, "text"},    {10, 10, "nothing"},
         })
        EXPECT_EQ(HitAt(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

// The hit test passes over children by boxes it keeps up to date as the tree
// changes. Random trees, changed at random, must hit what a walk through
// every element finds, at random points and at points on and about edges.
class StageHitTestAfterChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Assets::Clear();
        RegisterFakePicture("assets/small.png", 12, 9);
        RegisterFakePicture("assets/large.png", 70, 40);
        // The stage can receive children but is left out of elements, so Change never moves, hides
        // or detaches it.
        panels.push_back(stage);
        for (int i = 0; i < 60; ++i)
            Attach(Make());
    }
    void TearDown() override { Assets::Clear(); }

    // The reference answer. The point is in the element's own coordinates, and a hidden or
    // clipped-away element rules out everything below it. Children are tried from last to first,
    // because later ones lie on top, and before the element itself. The panel's own box is not
    // tested first, since children may lie outside it. Opacity plays no part.
    static std::shared_ptr<Element> PlainHit(const std::shared_ptr<Element>& e, Point local)
    {
        if (!e->IsVisible())
            return nullptr;
        if (const auto& clip = e->Clip(); clip && !clip->Contains(local))
            return nullptr;
        if (const auto* panel = e->AsPanel()) {
            const auto& children = panel->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (auto hit = PlainHit(*it, {local.X - (*it)->Left(), local.Y - (*it)->Top()}))
                    return hit;
        }
        return e->HitsSelf(local) ? e : nullptr;
    }

    double Coord(double lo, double hi)
    {
        // Whole, half and arbitrary values: edges fall on and between pixels.
        double v = std::uniform_real_distribution<double>(lo, hi)(random);
        switch (Pick(3)) {
        case 0:
            return std::floor(v);
        case 1:
            return std::floor(v) + 0.5;
        default:
            return v;
        }
    }
    // Gives 0 to n - 1. n must be at least 1, because 0 - 1 wraps round to a huge bound; callers
    // check for an empty list or use one that cannot be empty.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    std::shared_ptr<Element> Make()
    {
        std::shared_ptr<Element> e;
        switch (Pick(5)) {
        case 0:
        case 1: {
            auto r = Rectangle::Create();
            r->SetFill(std::make_shared<SolidColorBrush>(Colors::White));
            e = r;
            break;
        }
        case 2:
            e = Image::Create(Pick(2) ? "assets/small.png" : "assets/large.png");
            break;
        case 3: {
            auto text = TextBox::Create();
            text->SetText("hit");
            e = text;
            break;
        }
        default: {
            auto panel = Canvas::Create();
            // The panel is listed before it has a parent, so Attach may draw the very panel it is
            // placing and has to reject it.
            panels.push_back(panel);
            e = panel;
            break;
        }
        }
        e->SetPosition(Coord(-40, 700), Coord(-40, 500));
        // One in four keeps its default or natural size, so sizes that were never assigned are
        // tested too.
        if (Pick(4) > 0) {
            e->SetWidth(Coord(0, 120));
            e->SetHeight(Coord(0, 120));
        }
        elements.push_back(e);
        return e;
    }

    // Into a panel that is neither the element nor inside it.
    void Attach(const std::shared_ptr<Element>& e)
    {
        // Draws panels until one fits. The stage is in the list and never lies inside an element,
        // so a valid choice exists. The walk up the parents rejects e and everything within it,
        // since such a move would close a loop and the recursive walk would never end. Callers
        // pass elements that have no parent.
        for (;;) {
            auto panel = panels[Pick(panels.size())];
            bool inside = false;
            for (std::shared_ptr<Element> p = panel; p; p = p->Parent())
                inside = inside || p == e;
            if (inside)
                continue;
            // One time in three it goes in at or below the topmost child, so that the stacking
            // order varies; otherwise it goes on top.
            if (Pick(3) == 0 && !panel->Children().empty())
                panel->InsertChild(Pick(panel->Children().size()), e);
            else
                panel->AddChild(e);
            return;
        }
    }

    // Makes one random change out of ten kinds, each meant to touch something a kept box may
    // depend on: place, size, visibility, clip, membership, order or content.
    void Change()
    {
        auto e = elements[Pick(elements.size())];
        switch (Pick(10)) {
        case 0:
            e->SetPosition(Coord(-40, 700), Coord(-40, 500));
            break;
        case 1:
            e->SetLeft(e->Left() + Coord(-30, 30));
            break;
        case 2:
            Pick(2) ? e->SetWidth(Coord(0, 150)) : e->SetHeight(Coord(0, 150));
            break;
        case 3:
            e->SetVisibility(e->IsVisible() ? 1 : 0);
            break;
        case 4:
            e->SetClip(Pick(2) ? std::optional<Rect>{}
                               : Rect{Coord(-10, 40), Coord(-10, 40), Coord(0, 80), Coord(0, 80)});
            break;
        case 5:
            // This must not alter what is hit; the plain walk ignores opacity.
            e->SetOpacity(Pick(2) ? 0 : 1);
            break;
        case 6:
            // A removed element stays in elements, so it may be changed while outside the tree and
            // be attached again later, with its whole subtree.
            if (auto parent = e->Parent())
                parent->RemoveChild(e);
            else
                Attach(e);
            break;
        case 7:
            if (auto parent = e->Parent())
                parent->AddChild(e); // to the top
            break;
        case 8:
            if (auto r = std::dynamic_pointer_cast<Rectangle>(e))
                r->SetFill(r->Fill() ? nullptr : std::make_shared<SolidColorBrush>(Colors::White));
            else if (auto image = std::dynamic_pointer_cast<Image>(e))
                image->SetSource(image->Source() == "assets/small.png" ? "assets/large.png" : "assets/small.png");
            else if (auto panel = std::dynamic_pointer_cast<Panel>(e))
                panel->SetBackground(panel->Background() ? nullptr : std::make_shared<SolidColorBrush>(Colors::Black));
            break;
        default:
            // For a panel this switches the clip that follows its size; anything else makes a new
            // element instead, so the tree goes on growing through the run.
            if (auto panel = std::dynamic_pointer_cast<Panel>(e); panel && panel != stage)
                panel->SetClipToBounds(!panel->ClipToBounds());
            else
                Attach(Make());
            break;
        }
    }

    // Points anywhere about the stage, and on, just inside and just outside
    // an element's edges.
    Point SomePoint()
    {
        if (Pick(2))
            return {Coord(-60, 860), Coord(-60, 660)};
        auto e = elements[Pick(elements.size())];
        Point at = e->PositionOnStage();
        // The tiny nudges fall just either side of an edge, where a box rounded the wrong way
        // would give a different answer.
        const double nudges[] = {0, -1e-9, 1e-9, -0.5, 0.5};
        double nudge = nudges[Pick(5)];
        // Near or far edge is chosen separately for each axis, and so is the nudge, so all four
        // corners come up.
        return {at.X + (Pick(2) ? e->Width() : 0) + nudge, at.Y + (Pick(2) ? e->Height() : 0) + nudges[Pick(5)]};
    }

    // The fixed seed makes a failing run repeat in the same build. Another compiler may evaluate
    // the paired Coord arguments in another order and so build other trees.
    std::mt19937 random{7};
    std::shared_ptr<Stage> stage = Stage::Create();
    std::vector<std::shared_ptr<Panel>> panels;
    std::vector<std::shared_ptr<Element>> elements;
};

TEST_F(StageHitTestAfterChangesTest, HitsWhatAWalkThroughEveryElementFinds)
{
    int hits = 0;
    for (int round = 0; round < 400; ++round) {
        // Pick gives 0 to 3 and the loop includes n, so one to four changes come between
        // comparisons and several can pile up before HitTest is asked again.
        for (int i = 0, n = int(Pick(4)); i <= n; ++i)
            Change();
        for (int i = 0; i < 40; ++i) {
            Point p = SomePoint();
            auto expected = PlainHit(stage, p);
            // Stops at the first mismatch, because later rounds change the tree further and would
            // blur the cause.
            ASSERT_EQ(stage->HitTest(p), expected) << "round " << round << " at " << p.X << ", " << p.Y;
            // Two nulls also count as agreement, so real hits are counted apart: of 16000 points
            // more than 500 must find an element.
            hits += expected != nullptr;
        }
    }
    // The scenes must hit often enough for the comparison to mean something.
    EXPECT_GT(hits, 500);
}
