/*
 * Reads an element's parent and switches an owner's visibility; both one-argument forms go through
 * the two-argument Show, which passes the owner's root canvas to the shared helper, so visibility
 * has one path.
 */
#include "toolkit/SupportsContainerExtensions.h"

#include "toolkit/LumivexSharedExtensions.h"

std::shared_ptr<Panel> SupportsContainerExtensions::GetParentPanel(const std::shared_ptr<Element>& element)
{
    // The framework only ever gives an element a panel as its parent.
    return element->Parent();
}

void SupportsContainerExtensions::Show(const std::shared_ptr<ISupportsContainer>& owner) { Show(owner, true); }

void SupportsContainerExtensions::Hide(const std::shared_ptr<ISupportsContainer>& owner) { Show(owner, false); }

void SupportsContainerExtensions::Show(const std::shared_ptr<ISupportsContainer>& owner, bool visible)
{
    LumivexSharedExtensions::Show(owner->Container(), visible);
}
