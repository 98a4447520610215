#pragma once

#include "platform/Element.h"
#include "platform/Event.h"
#include "toolkit/AeroNavigationBar_HistoryInfo.h"
#include "toolkit/ISupportsContainer.h"
#include "toolkit/TiledImageButtonControl.h"

#include <memory>

// A 60 by 31 strip with a back and a forward button over a background
// picture. A release over an enabled button raises GoBack or GoForward; the
// bar's History listens to both and keeps the buttons enabled while it has a
// step to run.
class AeroNavigationBar : public ISupportsContainer, public std::enable_shared_from_this<AeroNavigationBar> {
public:
    static constexpr const char* BackgroundPath = "assets/Vantorix.Lumivex.TiledImageButton/backMenuPic.png";
    // Column 0 the back button, column 1 the forward button; rows 0 to 3 the
    // disabled, enabled, hot and pressed looks.
    static constexpr const char* TilesPath = "assets/Vantorix.Lumivex.TiledImageButton/back-forward-large.png";
    static constexpr int Width = 60;
    static constexpr int Height = 31;
    static constexpr int ButtonSize = 27;

    static std::shared_ptr<AeroNavigationBar> Create();

    std::shared_ptr<Canvas> Container() const override { return container_; }

    std::shared_ptr<Image> Background;
    std::shared_ptr<TiledImageButtonControl> ButtonGoBack;
    std::shared_ptr<TiledImageButtonControl> ButtonGoForward;
    Event<> GoBack;
    Event<> GoForward;
    std::shared_ptr<AeroNavigationBar_HistoryInfo> History;

private:
    AeroNavigationBar() = default;
    std::shared_ptr<TiledImageButtonControl> AddButton(int column, Event<> AeroNavigationBar::*raised);

    std::shared_ptr<Canvas> container_;
};
