#pragma once

#include "common/BindingList.h"
#include "common/BindingListExtensions.h"
#include "common/BindingListWithEvents_1.h"
#include "platform/Element.h"
#include "platform/Geometry.h"
#include "toolkit/ISupportsContainer.h"
#include "toolkit/SupportsLayout.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

namespace SupportsContainerDetail {
template <class T>
concept ElementType = std::derived_from<T, Element>;
template <class T>
concept ContainerType = std::derived_from<T, Panel>;
template <class T>
concept OwnerType = std::derived_from<T, ISupportsContainer>;
template <class T>
concept LayoutType = requires
{
    typename T::ValueType;
}
&&std::derived_from<T, ISupportsLayout_1<typename T::ValueType>>;

template <class P>
struct OwnerPointerOf : std::false_type {};
template <OwnerType O>
struct OwnerPointerOf<std::shared_ptr<O>> : std::true_type {};
template <class P>
struct OwnerListPointerOf : std::false_type {};
template <OwnerType O>
struct OwnerListPointerOf<std::shared_ptr<BindingList<O>>> : std::true_type {
    using Owner = O;
};

// What a binder's selector gives for a member: an owner, or a list of owners.
template <class S, class M>
using SelectedFor = std::remove_cvref_t<std::invoke_result_t<S&, const std::shared_ptr<M>&>>;
template <class S, class M>
concept OwnerSelector = std::invocable < S&,
        const std::shared_ptr<M>
& > &&OwnerPointerOf<SelectedFor<S, M>>::value;
template <class S, class M>
concept OwnerListSelector = std::invocable < S&,
        const std::shared_ptr<M>
& > &&OwnerListPointerOf<SelectedFor<S, M>>::value;
template <class F>
concept ContainerFunction = std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, std::shared_ptr<Panel>>;
} // namespace SupportsContainerDetail

// The small vocabulary every screen is composed with: attach, move, size,
// detach and bring to the front elements and the components that own a root
// canvas. Each operation hands back its first argument with its own type, so
// that creating, placing and attaching an element reads as one expression; a
// null first argument passes through wherever a caller may not have one.
//
// Whole-number positions and sizes go through the real-valued forms: every
// int converts to a double exactly, and one form keeps mixed calls such as
// MoveTo(card, x, 40) unambiguous.
class SupportsContainerExtensions {
public:
    // The message of the failure raised when an element's parent is not a
    // panel. Every parent the framework can give is a panel, so it is kept
    // only as the agreed text.
    static constexpr const char* ParentNotPanelMessage = "Parent should have been a Panel";

    // Adds the element as the container's last, topmost child. Does not
    // detach first.
    template <SupportsContainerDetail::ElementType E, SupportsContainerDetail::ContainerType C>
    static std::shared_ptr<E> AttachTo(std::shared_ptr<E> element, const std::shared_ptr<C>& container)
    {
        if (element)
            container->AddChild(element);
        return element;
    }

    // Into the owner's root canvas; the owner is not read for a null element.
    template <SupportsContainerDetail::ElementType E, SupportsContainerDetail::OwnerType O>
    static std::shared_ptr<E> AttachTo(std::shared_ptr<E> element, const std::shared_ptr<O>& owner)
    {
        if (element) {
            if (auto target = owner->Container())
                target->AddChild(element);
        }
        return element;
    }

    // Each element in order; null entries are passed over.
    template <SupportsContainerDetail::ElementType E, SupportsContainerDetail::ContainerType C>
    static void AttachTo(const std::vector<std::shared_ptr<E>>& elements, const std::shared_ptr<C>& container)
    {
        for (const auto& e : elements)
            AttachTo(e, container);
    }

    template <SupportsContainerDetail::OwnerType O, SupportsContainerDetail::ContainerType C>
    static std::shared_ptr<O> AttachContainerTo(std::shared_ptr<O> owner, const std::shared_ptr<C>& container)
    {
        if (owner) {
            if (auto own = owner->Container())
                container->AddChild(own);
        }
        return owner;
    }

    template <SupportsContainerDetail::OwnerType O, SupportsContainerDetail::OwnerType T>
    static std::shared_ptr<O> AttachContainerTo(std::shared_ptr<O> owner, const std::shared_ptr<T>& target)
    {
        if (owner) {
            if (auto own = owner->Container())
                target->Container()->AddChild(own);
        }
        return owner;
    }

    // Every owner in order; an array of owners holds no null entries.
    template <SupportsContainerDetail::OwnerType O, class Target>
    static std::vector<std::shared_ptr<O>> AttachContainerTo(std::vector<std::shared_ptr<O>> owners,
                                                             const std::shared_ptr<Target>& target)
    {
        for (const auto& o : owners)
            AttachContainerTo(o, target);
        return owners;
    }

    // Left and top in one step.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> MoveTo(std::shared_ptr<E> element, double x, double y)
    {
        if (element)
            element->SetPosition(x, y);
        return element;
    }

    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> MoveTo(std::shared_ptr<E> element, Point p)
    {
        return MoveTo(std::move(element), p.X, p.Y);
    }

    // The owner and its root canvas must exist.
    template <SupportsContainerDetail::OwnerType O>
    static std::shared_ptr<O> MoveContainerTo(std::shared_ptr<O> owner, double x, double y)
    {
        MoveTo(owner->Container(), x, y);
        return owner;
    }

    // Negative sizes become 0, each on its own; the width is assigned before
    // the height, so the size-change notice comes twice. The element must exist.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> SizeTo(std::shared_ptr<E> element, double width, double height)
    {
        element->SetWidth(std::max(0.0, width));
        element->SetHeight(std::max(0.0, height));
        return element;
    }

    // Detaches the element from its parent; it lives on with whoever holds it.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> Orphanize(std::shared_ptr<E> element)
    {
        if (element) {
            if (auto parent = GetParentPanel(element))
                parent->RemoveChild(element);
        }
        return element;
    }

    // Each element of an array or any other sequence, in order.
    template <std::ranges::range R>
    requires SupportsContainerDetail::ElementType<typename std::ranges::range_value_t<R>::element_type>
    static R Orphanize(R elements)
    {
        for (const auto& e : elements)
            Orphanize(e);
        return elements;
    }

    template <SupportsContainerDetail::OwnerType O>
    static std::shared_ptr<O> OrphanizeContainer(std::shared_ptr<O> owner)
    {
        if (owner)
            Orphanize(owner->Container());
        return owner;
    }

    // Makes the element its parent's topmost child; its position is kept.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> BringToFront(std::shared_ptr<E> element)
    {
        if (element) {
            if (auto parent = GetParentPanel(element)) {
                parent->RemoveChild(element);
                parent->AddChild(element);
            }
        }
        return element;
    }

    template <SupportsContainerDetail::OwnerType O>
    static std::shared_ptr<O> BringContainerToFront(std::shared_ptr<O> owner)
    {
        if (owner)
            BringToFront(owner->Container());
        return owner;
    }

    // ---- List binders. Each keeps the members of an observable list attached
    // to a container while they are in the list: those there now and those
    // added later are attached, those removed are detached once the list has
    // let them go. A binder lasts as long as its list; the list must exist.
    // The container is held weakly: a binder does not keep a screen alive.

    // The selector gives each member's owner; it is asked again on removal.
    template <class M, class Selector, SupportsContainerDetail::ContainerType C>
    requires SupportsContainerDetail::OwnerSelector<Selector, M>
    static std::shared_ptr<BindingList<M>> AttachTo(std::shared_ptr<BindingList<M>> list, Selector selector,
                                                    const std::shared_ptr<C>& container)
    {
        ForEachNewOrExistingItem(*list, [selector, weak = std::weak_ptr<C>(container)](const std::shared_ptr<M>& m) {
            if (auto c = weak.lock())
                AttachContainerTo(selector(m), c);
        });
        ForEachItemDeleted(*list, [selector](const std::shared_ptr<M>& m) { OrphanizeContainer(selector(m)); });
        return list;
    }

    // The container is asked for at each change; while it gives null, owners
    // added stay unattached and owners removed stay where they are.
    template <SupportsContainerDetail::OwnerType O, SupportsContainerDetail::ContainerFunction GetContainer>
    static std::shared_ptr<BindingList<O>> AttachTo(std::shared_ptr<BindingList<O>> list, GetContainer getContainer)
    {
        ForEachNewOrExistingItem(*list, [getContainer](const std::shared_ptr<O>& owner) {
            if (std::shared_ptr<Panel> c = getContainer())
                AttachContainerTo(owner, c);
        });
        ForEachItemDeleted(*list, [getContainer](const std::shared_ptr<O>& owner) {
            if (std::shared_ptr<Panel> c = getContainer())
                OrphanizeContainer(owner);
        });
        return list;
    }

    template <SupportsContainerDetail::OwnerType O, SupportsContainerDetail::ContainerType C>
    static std::shared_ptr<BindingList<O>> AttachTo(std::shared_ptr<BindingList<O>> list,
                                                    const std::shared_ptr<C>& container)
    {
        ForEachNewOrExistingItem(*list, [weak = std::weak_ptr<C>(container)](const std::shared_ptr<O>& owner) {
            if (auto c = weak.lock())
                AttachContainerTo(owner, c);
        });
        ForEachItemDeleted(*list, [](const std::shared_ptr<O>& owner) { OrphanizeContainer(owner); });
        return list;
    }

    template <SupportsContainerDetail::ElementType E, SupportsContainerDetail::ContainerType C>
    static std::shared_ptr<BindingList<E>> AttachToFrameworkElement(std::shared_ptr<BindingList<E>> list,
                                                                    const std::shared_ptr<C>& container)
    {
        ForEachNewOrExistingItem(*list, [weak = std::weak_ptr<C>(container)](const std::shared_ptr<E>& element) {
            if (auto c = weak.lock())
                AttachTo(element, c);
        });
        ForEachItemDeleted(*list, [](const std::shared_ptr<E>& element) { Orphanize(element); });
        return list;
    }

    // Nested: the selector gives each member a list of owners, whose owners
    // are attached and followed while the member is in the outer list. A
    // member removed has its owners detached and its list no longer followed;
    // a null inner list contributes nothing.
    template <class M, class Selector, SupportsContainerDetail::ContainerType C>
    requires SupportsContainerDetail::OwnerListSelector<Selector, M>
    static void AttachTo(std::shared_ptr<BindingList<M>> list, Selector selector, const std::shared_ptr<C>& container)
    {
        using O = typename SupportsContainerDetail::OwnerListPointerOf<
            SupportsContainerDetail::SelectedFor<Selector, M>>::Owner;
        using Inner = std::shared_ptr<BindingListWithEvents_1<O>>;
        // One observer per member, in the outer list's order; lists only grow
        // at the end and lose members by identity, so positions stay aligned.
        auto cache = std::make_shared<std::vector<Inner>>();
        std::weak_ptr<C> weakContainer = container;

        auto bind = [cache, selector, weakContainer](const std::shared_ptr<M>& member) {
            auto inner = WithEvents(selector(member));
            inner->Added.Add([weakContainer](const std::shared_ptr<O>& owner, int) {
                if (auto c = weakContainer.lock())
                    AttachContainerTo(owner, c);
            });
            inner->Removed.Add([](const std::shared_ptr<O>& owner, int) { OrphanizeContainer(owner); });
            if (auto c = weakContainer.lock()) {
                for (const auto& owner : inner->Source()->ToArray())
                    AttachContainerTo(owner, c);
            }
            cache->push_back(std::move(inner));
        };
        // The outer list is followed directly rather than through an
        // observer: an observer holds its list, and held by that same list's
        // handler it would never be released.
        list->ListChanged.Add([cache, bind](BindingList<M>& sender, const ListChangedEventArgs& e) {
            if (e.ListChangedType == ListChangedEventArgs::ItemAdded) {
                bind(sender.At(e.NewIndex));
            } else if (e.ListChangedType == ListChangedEventArgs::ItemDeleted) {
                if (e.NewIndex < 0 || e.NewIndex >= static_cast<int>(cache->size()))
                    return;
                auto inner = (*cache)[e.NewIndex];
                for (const auto& owner : inner->Source()->ToArray())
                    OrphanizeContainer(owner);
                cache->erase(cache->begin() + e.NewIndex);
                inner->Dispose();
            }
        });
        for (const auto& member : list->ToArray())
            bind(member);
    }

    // ---- Zoomed layout: positions and sizes multiplied by the zoom, read at
    // each call. Unlike SizeTo of an element, negative sizes are kept.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<SupportsLayout<E>> WithZoom(std::shared_ptr<E> element, double zoom)
    {
        return std::make_shared<SupportsLayout<E>>(std::move(element), zoom);
    }

    template <SupportsContainerDetail::LayoutType L>
    static std::shared_ptr<L> MoveTo(std::shared_ptr<L> layout, double x, double y)
    {
        auto element = layout->Value();
        element->SetLeft(x * layout->Zoom());
        element->SetTop(y * layout->Zoom());
        return layout;
    }

    template <SupportsContainerDetail::LayoutType L>
    static std::shared_ptr<L> SizeTo(std::shared_ptr<L> layout, double width, double height)
    {
        auto element = layout->Value();
        element->SetWidth(layout->Zoom() * width);
        element->SetHeight(layout->Zoom() * height);
        return layout;
    }

    // The element's parent, or null; the element must exist.
    static std::shared_ptr<Panel> GetParentPanel(const std::shared_ptr<Element>& element);

    // Visibility of an owner is that of its root canvas; the owner must exist.
    static void Show(const std::shared_ptr<ISupportsContainer>& owner);
    static void Hide(const std::shared_ptr<ISupportsContainer>& owner);
    static void Show(const std::shared_ptr<ISupportsContainer>& owner, bool visible);
};
