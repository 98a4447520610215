#pragma once

#include <functional>

// A frame of the history: entering it gives back the action that leaves it.
struct AeroNavigationBar_HistoryInfo_FrameInfo {
    // Leaves the frame; the action given by the latest EnterAndGetExit.
    std::function<void()> Exit;
    std::function<std::function<void()>()> EnterAndGetExit;
};
