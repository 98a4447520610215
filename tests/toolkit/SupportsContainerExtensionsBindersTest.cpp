/*
 * Binds observable lists to a canvas and checks that the canvas follows them. A binder attaches
 * what the list already holds, then reacts to each Add and Remove; the list may hold owners,
 * elements, members from which a selector picks an owner, or members with an owner list of their
 * own. Most checks go through Attached, which turns the container's children back into owner
 * names, so both membership and drawing order are compared. The last test covers the zoom layout,
 * which scales positions and sizes before they reach an element.
 */
#include "toolkit/SupportsContainerExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Each owner gets its own canvas at construction, so comparing canvas pointers is enough to tell
// owners apart.
struct Owner : ISupportsContainer {
    explicit Owner(std::string name) : Name(std::move(name)) {}
    std::shared_ptr<Canvas> Container() const override { return canvas; }
    std::string Name;
    std::shared_ptr<Canvas> canvas = Canvas::Create();
};

// A member that is not itself an owner: it names one, or a list of them.
struct Member {
    std::shared_ptr<Owner> owner;
    std::shared_ptr<BindingList<Owner>> owners;
};

using SCE = SupportsContainerExtensions;
} // namespace

class SupportsContainerExtensionsBindersTest : public ::testing::Test {
protected:
    std::shared_ptr<Owner> Make(const std::string& name) { return std::make_shared<Owner>(name); }
    // The owners whose canvases the container holds, in drawing order.
    std::vector<std::string> Attached(const std::vector<std::shared_ptr<Owner>>& known) const
    {
        // The outer loop runs over the children, so the names come out in drawing order whatever
        // the order of the known owners. A child that belongs to no known owner is skipped without
        // notice, so pass every owner whose presence matters to the check.
        std::vector<std::string> names;
        for (const auto& child : container->Children())
            for (const auto& o : known)
                if (o->Container() == child)
                    names.push_back(o->Name);
        return names;
    }

    std::shared_ptr<Canvas> container = Canvas::Create();
    std::shared_ptr<Owner> a = Make("A"), b = Make("B"), c = Make("C");
};

TEST_F(SupportsContainerExtensionsBindersTest, OwnerListFollowsAdditionsAndRemovals)
{
    auto list = std::make_shared<BindingList<Owner>>();
    list->Add(a);
    list->Add(b);
    // A and B were added before the binding, so they are attached by the call itself; C below
    // arrives through the list's change notice.
    EXPECT_EQ(SCE::AttachTo(list, container), list);
    EXPECT_EQ(Attached({a, b, c}), (std::vector<std::string>{"A", "B"}));
    list->Add(c);
    EXPECT_EQ(Attached({a, b, c}), (std::vector<std::string>{"A", "B", "C"}));
    list->Remove(a);
    EXPECT_EQ(Attached({a, b, c}), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(a->Container()->Parent(), nullptr);
}

TEST_F(SupportsContainerExtensionsBindersTest, SelectorGivesEachMembersOwner)
{
    auto list = std::make_shared<BindingList<Member>>();
    auto ma = std::make_shared<Member>(Member{a, nullptr});
    // The selector gives null for this member, so binding it must neither fail nor attach
    // anything.
    auto none = std::make_shared<Member>(Member{nullptr, nullptr});
    list->Add(ma);
    list->Add(none);
    SCE::AttachTo(
        list, [](const std::shared_ptr<Member>& m) { return m->owner; }, container);
    auto mb = std::make_shared<Member>(Member{b, nullptr});
    list->Add(mb);
    EXPECT_EQ(Attached({a, b}), (std::vector<std::string>{"A", "B"}));
    // Removing the member without an owner, while others are still bound, must leave their
    // canvases in place.
    list->Remove(none);
    list->Remove(ma);
    EXPECT_EQ(Attached({a, b}), std::vector<std::string>{"B"});
}

TEST_F(SupportsContainerExtensionsBindersTest, ElementListFollowsAdditionsAndRemovals)
{
    auto list = std::make_shared<BindingList<Rectangle>>();
    auto first = Rectangle::Create(), second = Rectangle::Create();
    list->Add(first);
    SCE::AttachToFrameworkElement(list, container);
    list->Add(second);
    EXPECT_EQ(container->Children(), (std::vector<std::shared_ptr<Element>>{first, second}));
    list->Remove(first);
    EXPECT_EQ(container->Children(), (std::vector<std::shared_ptr<Element>>{second}));
}

TEST_F(SupportsContainerExtensionsBindersTest, ContainerFunctionIsAskedAtEachChange)
{
    std::shared_ptr<Canvas> current;
    auto list = std::make_shared<BindingList<Owner>>();
    // The variable is captured by reference, so each later assignment changes what the function
    // returns without binding again.
    SCE::AttachTo(list, [&current] { return current; });
    list->Add(a);
    // A was added while the function gave null. Supplying a container afterwards does not attach
    // it in retrospect, so only B, added next, appears.
    current = container;
    EXPECT_TRUE(Attached({a}).empty());
    list->Add(b);
    EXPECT_EQ(Attached({a, b}), std::vector<std::string>{"B"});

    // With no container at the moment of removal, B leaves the list but its canvas stays where it
    // was.
    current = nullptr;
    list->Remove(b);
    EXPECT_EQ(Attached({a, b}), std::vector<std::string>{"B"});

    // Removal detaches from whatever parent the owner has.
    auto elsewhere = Canvas::Create();
    list->Add(c);
    // C was added while there was no container, so it has no parent yet and can be placed by hand
    // in a canvas the binder knows nothing of.
    elsewhere->AddChild(c->Container());
    current = container;
    list->Remove(c);
    EXPECT_EQ(c->Container()->Parent(), nullptr);
}

TEST_F(SupportsContainerExtensionsBindersTest, NestedBinderFollowsEachMembersOwners)
{
    auto d = Make("D"), e = Make("E"), f = Make("F"), g = Make("G");
    const std::vector<std::shared_ptr<Owner>> all = {a, b, c, d, e, f, g};
    auto first = std::make_shared<Member>(Member{nullptr, std::make_shared<BindingList<Owner>>()});
    auto second = std::make_shared<Member>(Member{nullptr, std::make_shared<BindingList<Owner>>()});
    first->owners->Add(a);
    first->owners->Add(b);
    second->owners->Add(c);
    second->owners->Add(d);
    second->owners->Add(e);
    auto outer = std::make_shared<BindingList<Member>>();
    outer->Add(first);
    outer->Add(second);

    SCE::AttachTo(
        outer, [](const std::shared_ptr<Member>& m) { return m->owners; }, container);
    EXPECT_EQ(Attached(all), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    // The inner lists are followed too: F joins the second member's list after binding and lands
    // on top of the canvases already there.
    second->owners->Add(f);
    EXPECT_EQ(Attached(all), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    outer->Remove(first);
    EXPECT_EQ(Attached(all), (std::vector<std::string>{"C", "D", "E", "F"}));
    // The first member has left the outer list, so changes to its inner list must no longer reach
    // the container. G would show up here if its binding were still active.
    first->owners->Add(g);
    first->owners->Remove(a);
    EXPECT_EQ(Attached(all), (std::vector<std::string>{"C", "D", "E", "F"}));

    // The cache stays aligned: the second member, now first, still unbinds.
    second->owners->Remove(c);
    outer->Remove(second);
    EXPECT_TRUE(Attached(all).empty());
}

TEST_F(SupportsContainerExtensionsBindersTest, NestedMemberWithoutAListIsBoundAndRemovedWithoutEffect)
{
    // This member has no inner list at all. It is present when the binding is made and removed
    // while another member stands after it, so A must survive its removal.
    auto empty = std::make_shared<Member>(Member{nullptr, nullptr});
    auto full = std::make_shared<Member>(Member{nullptr, std::make_shared<BindingList<Owner>>()});
    full->owners->Add(a);
    auto outer = std::make_shared<BindingList<Member>>();
    outer->Add(empty);
    SCE::AttachTo(
        outer, [](const std::shared_ptr<Member>& m) { return m->owners; }, container);
    outer->Add(full);
    outer->Remove(empty);
    EXPECT_EQ(Attached({a}), std::vector<std::string>{"A"});
    outer->Remove(full);
    EXPECT_TRUE(Attached({a}).empty());
}

// A binder outlives neither its container nor the screen that holds it: the
// container goes with its last holder, and later changes to the list do
// nothing.
TEST_F(SupportsContainerExtensionsBindersTest, EveryBinderHoldsItsContainerWeakly)
{
    struct Case {
        const char* name;
        // Binds a list holding A to the container; gives what adds B to it.
        std::function<std::function<void()>(const std::shared_ptr<Canvas>&)> bind;
    };
    // Each returned function keeps its list alive but must not capture the container: a strong
    // pointer held there would keep the canvas from expiring and defeat the check below.
    const std::vector<Case> cases = {
        {"owner list",
         [&](const std::shared_ptr<Canvas>& to) -> std::function<void()> {
             auto list = std::make_shared<BindingList<Owner>>();
             list->Add(a);
             SCE::AttachTo(list, to);
             return [list, this] { list->Add(b); };
         }},
        {"selector",
         [&](const std::shared_ptr<Canvas>& to) -> std::function<void()> {
             auto list = std::make_shared<BindingList<Member>>();
             list->Add(std::make_shared<Member>(Member{a, nullptr}));
             SCE::AttachTo(
                 list, [](const std::shared_ptr<Member>& m) { return m->owner; }, to);
             return [list, this] { list->Add(std::make_shared<Member>(Member{b, nullptr})); };
         }},
        {"element list",
         [&](const std::shared_ptr<Canvas>& to) -> std::function<void()> {
             auto list = std::make_shared<BindingList<Canvas>>();
             list->Add(a->canvas);
             SCE::AttachToFrameworkElement(list, to);
             return [list, this] { list->Add(b->canvas); };
         }},
        {"nested",
         [&](const std::shared_ptr<Canvas>& to) -> std::function<void()> {
             auto member = std::make_shared<Member>(Member{nullptr, std::make_shared<BindingList<Owner>>()});
             member->owners->Add(a);
             auto outer = std::make_shared<BindingList<Member>>();
             outer->Add(member);
             SCE::AttachTo(
                 outer, [](const std::shared_ptr<Member>& m) { return m->owners; }, to);
             return [outer, member, this] { member->owners->Add(b); };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto to = Canvas::Create();
        auto addB = c.bind(to);
        // Shows that the binding really works before the container is given up; otherwise the
        // later checks could pass with no binder at all.
        ASSERT_EQ(a->Container()->Parent(), to);
        std::weak_ptr<Canvas> weak = to;
        // A is shared by all the cases, so it is taken out by hand and enters the next one without
        // a parent.
        to->RemoveChild(a->Container());
        // This was the test's own strong pointer. If the weak one has not expired after it,
        // something else, such as the binder, still owns the canvas.
        to.reset();
        EXPECT_TRUE(weak.expired());
        // The list is still alive and still changes, but its container is gone, so B must stay
        // without a parent. That also leaves B free for the next case.
        addB();
        EXPECT_EQ(b->Container()->Parent(), nullptr);
    }
}

TEST_F(SupportsContainerExtensionsBindersTest, ZoomMultipliesPositionsAndSizes)
{
    struct Case {
        double zoom;
        double x, y, width, height;
        Rect expected;
    };
    // Every value is multiplied by the zoom: at 0.5, position 3, 5 becomes 1.5, 2.5 and size 4 by
    // 8 becomes 2 by 4.
    const std::vector<Case> cases = {
        {2, 10, 20, 30, 5, {20, 40, 60, 10}},
        {0.5, 3, 5, 4, 8, {1.5, 2.5, 2, 4}},
        // Not clamped, unlike SizeTo of an element.
        {2, -1, 0, -3, 1, {-2, 0, -6, 2}},
    };
    for (const auto& c : cases) {
        auto element = Rectangle::Create();
        auto layout = SCE::WithZoom(element, c.zoom);
        EXPECT_EQ(layout->Value(), element);
        EXPECT_EQ(layout->Zoom(), c.zoom);
        // MoveTo and SizeTo on a layout return that same layout, not the element, so chained calls
        // keep the zoom.
        EXPECT_EQ(SCE::SizeTo(SCE::MoveTo(layout, c.x, c.y), c.width, c.height), layout);
        EXPECT_EQ((Rect{element->Left(), element->Top(), element->Width(), element->Height()}), c.expected) << c.zoom;
    }
    // Whole numbers go through the same forms.
    auto element = Rectangle::Create();
    // The integer arguments must not force integer results: 3 and 5 at half zoom keep their
    // fractions.
    SCE::MoveTo(SCE::WithZoom(element, 0.5), 3, 5);
    EXPECT_EQ((Point{element->Left(), element->Top()}), (Point{1.5, 2.5}));
}
