#include "toolkit/AeroNavigationBar.h"

#include "toolkit/SupportsContainerExtensions.h"

using SCE = SupportsContainerExtensions;

std::shared_ptr<AeroNavigationBar> AeroNavigationBar::Create()
{
    auto bar = std::shared_ptr<AeroNavigationBar>(new AeroNavigationBar());
    bar->container_ = SCE::SizeTo(Canvas::Create(), Width, Height);

    // The picture sits one pixel left of the bar's origin.
    bar->Background = Image::Create(BackgroundPath);
    bar->Background->SetClip(Rect{0, 0, double(Width), double(Height)});
    SCE::AttachTo(SCE::MoveTo(bar->Background, -1, 0), bar->container_);

    bar->ButtonGoBack = bar->AddButton(0, &AeroNavigationBar::GoBack);
    bar->ButtonGoForward = bar->AddButton(1, &AeroNavigationBar::GoForward);
    bar->ButtonGoForward->SetEnabled(false);

    bar->History = AeroNavigationBar_HistoryInfo::Create(bar);
    return bar;
}

std::shared_ptr<TiledImageButtonControl> AeroNavigationBar::AddButton(int column, Event<> AeroNavigationBar::*raised)
{
    auto button = std::make_shared<TiledImageButtonControl>(TilesPath, ButtonSize, ButtonSize,
                                                            TiledImageButtonControl_StateSelector::Column(column));
    // Added after the button's own handler, so the button has taken its new
    // look before the event runs. A release counts wherever the press was.
    button->Overlay->MouseLeftButtonUp.Add(
        [weakBar = weak_from_this(), weakButton = std::weak_ptr(button), raised](const MouseEventArgs&) {
            auto bar = weakBar.lock();
            auto b = weakButton.lock();
            if (bar && b && b->Enabled())
                ((*bar).*raised).Raise();
        });
    SCE::AttachTo(SCE::MoveTo(button->Container, column * ButtonSize, 0), container_);
    return button;
}
