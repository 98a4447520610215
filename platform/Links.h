#pragma once

#include <functional>
#include <string>

// Opening a web link in a new browser window. The desktop has no browser of
// its own to open; the backends install what they can.
class Links {
public:
    static void OpenInNewWindow(const std::string& url);
    static void SetOpener(std::function<void(const std::string&)> opener);
};
