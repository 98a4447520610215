/*
 * Exercises the static helpers that attach, detach, move, size, raise and show elements, or the
 * root canvases of owners. The helpers that return a value hand back their first argument with its
 * own type, which is what allows create, size, place and attach to be nested in one expression.
 * Tests compare the children of a canvas as an ordered list, where the last entry is the topmost.
 * Two conditions recur: a null first argument passes through, and an owner without a canvas is
 * left alone.
 */
#include "toolkit/SupportsContainerExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <type_traits>
#include <vector>

namespace {

// An owner whose root canvas can be taken away, to show what the helpers do
// without one.
class Owner : public ISupportsContainer {
public:
    // With false the pointer is null from the start and stays so, since nothing here sets it
    // later.
    explicit Owner(bool withContainer = true) : container_(withContainer ? Canvas::Create() : nullptr) {}
    std::shared_ptr<Canvas> Container() const override { return container_; }

private:
    std::shared_ptr<Canvas> container_;
};

using X = SupportsContainerExtensions;

} // namespace

class SupportsContainerExtensionsTest : public ::testing::Test {
protected:
    std::shared_ptr<Canvas> panel = Canvas::Create();
    std::shared_ptr<Image> a = Image::Create();
    std::shared_ptr<Image> b = Image::Create();
    std::shared_ptr<Rectangle> c = Rectangle::Create();

    // Returns a copy in drawing order, so a result kept by a test does not change when the panel
    // does.
    std::vector<std::shared_ptr<Element>> Children() const { return panel->Children(); }
};

TEST_F(SupportsContainerExtensionsTest, EachFormReturnsItsFirstArgumentWithItsOwnType)
{
    auto owner = std::make_shared<Owner>();
    // These checks happen at compile time. The calls inside decltype are never run, so nothing is
    // attached and the panel is still empty for the chaining below.
    static_assert(std::is_same_v<decltype(X::AttachTo(a, panel)), std::shared_ptr<Image>>);
    static_assert(std::is_same_v<decltype(X::AttachTo(c, owner)), std::shared_ptr<Rectangle>>);
    static_assert(std::is_same_v<decltype(X::MoveTo(a, 1, 2)), std::shared_ptr<Image>>);
    static_assert(std::is_same_v<decltype(X::SizeTo(c, 1, 2)), std::shared_ptr<Rectangle>>);
    static_assert(std::is_same_v<decltype(X::AttachContainerTo(owner, panel)), std::shared_ptr<Owner>>);
    static_assert(std::is_same_v<decltype(X::OrphanizeContainer(owner)), std::shared_ptr<Owner>>);

    // The chaining the screens are written with: create, place, attach.
    auto placed = X::AttachTo(X::MoveTo(X::SizeTo(Image::Create(), 30, 40), 5, 6.5), panel);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{placed}));
    EXPECT_EQ(placed->Left(), 5);
    EXPECT_EQ(placed->Top(), 6.5);
    EXPECT_EQ(placed->Width(), 30);
    EXPECT_EQ(placed->Height(), 40);
}

TEST_F(SupportsContainerExtensionsTest, NullFirstArgumentPassesThroughUntouched)
{
    // One real child is put in first, so the final check can tell an untouched panel from one that
    // was emptied or added to.
    X::AttachTo(a, panel);
    std::shared_ptr<Image> noImage;
    std::shared_ptr<Owner> noOwner;
    auto owner = std::make_shared<Owner>();

    EXPECT_EQ(X::AttachTo(noImage, panel), nullptr);
    // The owner is not read: a null owner here must not be touched.
    EXPECT_EQ(X::AttachTo(noImage, noOwner), nullptr);
    // With no owner there is no canvas to ask for, so the helper must test the owner before
    // calling Container on it.
    EXPECT_EQ(X::AttachContainerTo(noOwner, panel), nullptr);
    EXPECT_EQ(X::AttachContainerTo(noOwner, owner), nullptr);
    EXPECT_EQ(X::MoveTo(noImage, 3, 4), nullptr);
    EXPECT_EQ(X::MoveTo(noImage, Point{3, 4}), nullptr);
    EXPECT_EQ(X::Orphanize(noImage), nullptr);
    EXPECT_EQ(X::OrphanizeContainer(noOwner), nullptr);
    EXPECT_EQ(X::BringToFront(noImage), nullptr);
    EXPECT_EQ(X::BringContainerToFront(noOwner), nullptr);

    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{a}));
    EXPECT_TRUE(owner->Container()->Children().empty());
}

TEST_F(SupportsContainerExtensionsTest, AttachingAddsOnTopWithoutDetachingFirst)
{
    auto owner = std::make_shared<Owner>();
    X::AttachTo(a, panel);
    X::AttachTo(b, panel);
    X::AttachTo(c, owner);
    // Children stand in the order they were attached, so B is drawn above A. C went to the owner's
    // canvas and does not appear in the panel.
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{a, b}));
    EXPECT_EQ(owner->Container()->Children(), (std::vector<std::shared_ptr<Element>>{c}));
    EXPECT_EQ(c->Parent(), owner->Container());
}

TEST_F(SupportsContainerExtensionsTest, ArrayOfElementsPassesOverNullEntries)
{
    // The null stands between two real images to show that it is skipped and does not end the
    // loop.
    X::AttachTo(std::vector<std::shared_ptr<Image>>{a, nullptr, b}, panel);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{a, b}));
}

TEST_F(SupportsContainerExtensionsTest, OwnerContainersAttachToContainersAndOwners)
{
    auto first = std::make_shared<Owner>();
    auto second = std::make_shared<Owner>();
    auto host = std::make_shared<Owner>();

    EXPECT_EQ(X::AttachContainerTo(first, panel), first);
    EXPECT_EQ(X::AttachContainerTo(second, host), second);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{first->Container()}));
    EXPECT_EQ(host->Container()->Children(), (std::vector<std::shared_ptr<Element>>{second->Container()}));

    // At this point the second canvas is already in the host and the first is still in the panel.
    // Attaching them as a list leaves each in the host exactly once, in list order.
    auto owners = std::vector<std::shared_ptr<Owner>>{second, first};
    EXPECT_EQ(X::AttachContainerTo(owners, host), owners);
    EXPECT_EQ(host->Container()->Children(),
              (std::vector<std::shared_ptr<Element>>{second->Container(), first->Container()}));
    // The reverse trip: both canvases now sit in the host, and the panel ends up with each of them
    // once, again in list order.
    X::AttachContainerTo(std::vector<std::shared_ptr<Owner>>{first, second}, panel);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{first->Container(), second->Container()}));
}

TEST_F(SupportsContainerExtensionsTest, OwnerWithoutContainerIsLeftAlone)
{
    // The owner itself exists but its Container gives null, a different case from the null owner
    // tested above.
    auto empty = std::make_shared<Owner>(false);
    EXPECT_EQ(X::AttachContainerTo(empty, panel), empty);
    // There is no canvas to attach to, so the image comes back without a parent, as checked at the
    // end.
    EXPECT_EQ(X::AttachTo(a, empty), a);
    EXPECT_EQ(X::OrphanizeContainer(empty), empty);
    EXPECT_EQ(X::BringContainerToFront(empty), empty);
    // Nothing is returned by these checks to compare; the point is that neither call fails on the
    // missing canvas.
    X::Show(empty);
    X::Hide(empty);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(SupportsContainerExtensionsTest, MovesApplyPositionsOfAnySign)
{
    X::MoveTo(a, -7, 9.25);
    // Negative and fractional positions are kept as given, unlike negative sizes, which SizeTo
    // raises to 0.
    EXPECT_EQ((std::pair{a->Left(), a->Top()}), (std::pair{-7.0, 9.25}));
    X::MoveTo(a, Point{3.5, -1});
    EXPECT_EQ((std::pair{a->Left(), a->Top()}), (std::pair{3.5, -1.0}));

    auto owner = std::make_shared<Owner>();
    // The owner is returned, but it is its canvas that moves.
    EXPECT_EQ(X::MoveContainerTo(owner, 12, 8), owner);
    EXPECT_EQ((std::pair{owner->Container()->Left(), owner->Container()->Top()}), (std::pair{12.0, 8.0}));
}

TEST_F(SupportsContainerExtensionsTest, SizeToClampsEachSideAndNotifiesWidthFirst)
{
    struct Case {
        double width, height, expectedWidth, expectedHeight;
    };
    // Each side is clamped on its own: -5 by 10 gives 0 by 10, so a bad width does not affect the
    // height.
    const Case cases[] = {
        {-5, 10, 0, 10},
        {10, -5, 10, 0},
        {-1, -1, 0, 0},
        {3.5, 4.25, 3.5, 4.25},
    };
    for (const auto& k : cases) {
        auto r = Rectangle::Create();
        X::SizeTo(r, k.width, k.height);
        EXPECT_EQ(r->Width(), k.expectedWidth) << k.width << "," << k.height;
        EXPECT_EQ(r->Height(), k.expectedHeight) << k.width << "," << k.height;
    }

    auto r = X::SizeTo(Rectangle::Create(), 1, 2);
    std::vector<std::pair<double, double>> notices;
    // The handler is added after the first sizing, so only the second is recorded. It captures the
    // pointer by reference; a copy stored in the element's own event would make the element keep
    // itself alive.
    r->SizeChanged.Add([&] { notices.emplace_back(r->Width(), r->Height()); });
    X::SizeTo(r, 30, 40);
    // Width and height are set one after the other, so the first notice sees the new width with
    // the old height: 1 by 2 passes through 30 by 2 on its way to 30 by 40. Listeners must cope
    // with that middle state.
    EXPECT_EQ(notices, (std::vector<std::pair<double, double>>{{30, 2}, {30, 40}}));
}

TEST_F(SupportsContainerExtensionsTest, OrphanizeDetachesAndKeepsTheElement)
{
    X::AttachTo(a, panel);
    X::AttachTo(b, panel);
    EXPECT_EQ(X::Orphanize(a), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{b}));
    // No parent: returned unchanged.
    EXPECT_EQ(X::Orphanize(a), a);

    // A detached element can come back, on top.
    X::AttachTo(a, panel);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{b, a}));
}

TEST_F(SupportsContainerExtensionsTest, OrphanizeOfSequencesDetachesEachInOrder)
{
    X::AttachTo(a, panel);
    X::AttachTo(b, panel);
    X::AttachTo(c, panel);
    auto array = std::vector<std::shared_ptr<Image>>{a, b};
    EXPECT_EQ(X::Orphanize(array), array);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{c}));

    // A different sequence type with a base element type. A was already detached by the call
    // above, so this also covers an entry without a parent in the middle of the work.
    auto list = std::list<std::shared_ptr<Element>>{c, a};
    EXPECT_EQ(X::Orphanize(list), list);
    EXPECT_TRUE(Children().empty());
}

TEST_F(SupportsContainerExtensionsTest, OrphanizeContainerOfUnattachedOwnerReturnsIt)
{
    auto owner = std::make_shared<Owner>();
    // The canvas has no parent yet, so there is nothing to detach and the owner is simply handed
    // back.
    EXPECT_EQ(X::OrphanizeContainer(owner), owner);
    X::AttachContainerTo(owner, panel);
    X::AttachTo(a, owner);
    EXPECT_EQ(X::OrphanizeContainer(owner), owner);
    EXPECT_TRUE(Children().empty());
    // The owner keeps its canvas and everything in it.
    EXPECT_EQ(owner->Container()->Children(), (std::vector<std::shared_ptr<Element>>{a}));
}

TEST_F(SupportsContainerExtensionsTest, BringToFrontMakesTheElementTopmost)
{
    // Holds the index of the item to raise and the indexes expected afterwards, bottom to top.
    // Raising 0 out of 0, 1, 2 gives 1, 2, 0: the others keep their relative order. Raising 2,
    // already on top, changes nothing.
    struct Case {
        int brought;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {2, {0, 1, 2}},
        {0, {1, 2, 0}},
        {1, {0, 2, 1}},
    };
    for (const auto& k : cases) {
        auto p = Canvas::Create();
        std::vector<std::shared_ptr<Element>> items{Image::Create(), Image::Create(), Rectangle::Create()};
        for (auto& item : items)
            X::AttachTo(item, p);
        // Gives the item a position before it is raised, so the last check can show that
        // reordering does not reset it.
        X::MoveTo(items[k.brought], 4, 5);
        EXPECT_EQ(X::BringToFront(items[k.brought]), items[k.brought]);
        std::vector<std::shared_ptr<Element>> expected;
        for (int i : k.expected)
            expected.push_back(items[i]);
        EXPECT_EQ(p->Children(), expected) << "brought " << k.brought;
        EXPECT_EQ((std::pair{items[k.brought]->Left(), items[k.brought]->Top()}), (std::pair{4.0, 5.0}));
    }
    // Without a parent nothing happens.
    EXPECT_EQ(X::BringToFront(a), a);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(SupportsContainerExtensionsTest, BringContainerToFrontRaisesTheOwnersCanvas)
{
    auto first = std::make_shared<Owner>();
    auto second = std::make_shared<Owner>();
    X::AttachContainerTo(first, panel);
    X::AttachContainerTo(second, panel);
    // The first owner's canvas lies under the second's, so a call that did nothing would fail the
    // order check below.
    EXPECT_EQ(X::BringContainerToFront(first), first);
    EXPECT_EQ(Children(), (std::vector<std::shared_ptr<Element>>{second->Container(), first->Container()}));
}

TEST_F(SupportsContainerExtensionsTest, GetParentPanelGivesTheParentOrNull)
{
    EXPECT_EQ(X::GetParentPanel(a), nullptr);
    X::AttachTo(a, panel);
    EXPECT_EQ(X::GetParentPanel(a), panel);
}

TEST_F(SupportsContainerExtensionsTest, ShowAndHideAnOwnerSetItsCanvasVisibility)
{
    auto owner = std::make_shared<Owner>();
    X::Hide(owner);
    // A hidden canvas reads 1 and a shown one 0, so the value must not be taken for a
    // true-or-false "is visible".
    EXPECT_EQ(owner->Container()->Visibility(), 1);
    X::Show(owner);
    EXPECT_EQ(owner->Container()->Visibility(), 0);
    // The flag form with false has the same effect as Hide.
    X::Show(owner, false);
    EXPECT_EQ(owner->Container()->Visibility(), 1);
    X::Show(owner, true);
    EXPECT_EQ(owner->Container()->Visibility(), 0);
}
