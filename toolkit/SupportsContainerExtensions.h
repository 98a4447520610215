#pragma once

#include "platform/Element.h"
#include "platform/Geometry.h"
#include "toolkit/ISupportsContainer.h"

#include <algorithm>
#include <concepts>
#include <memory>
#include <ranges>
#include <vector>

namespace SupportsContainerDetail {
template <class T>
concept ElementType = std::derived_from<T, Element>;
template <class T>
concept ContainerType = std::derived_from<T, Panel>;
template <class T>
concept OwnerType = std::derived_from<T, ISupportsContainer>;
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

    // Left first, then top.
    template <SupportsContainerDetail::ElementType E>
    static std::shared_ptr<E> MoveTo(std::shared_ptr<E> element, double x, double y)
    {
        if (element) {
            element->SetLeft(x);
            element->SetTop(y);
        }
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

    // The element's parent, or null; the element must exist.
    static std::shared_ptr<Panel> GetParentPanel(const std::shared_ptr<Element>& element);

    // Visibility of an owner is that of its root canvas; the owner must exist.
    static void Show(const std::shared_ptr<ISupportsContainer>& owner);
    static void Hide(const std::shared_ptr<ISupportsContainer>& owner);
    static void Show(const std::shared_ptr<ISupportsContainer>& owner, bool visible);
};
