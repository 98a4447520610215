/*
 * Passes links to one process-wide opener; while none is set, or an empty one is, requests are
 * dropped.
 */
#include "platform/Links.h"

namespace {
std::function<void(const std::string&)>& Opener()
{
    static std::function<void(const std::string&)> opener;
    return opener;
}
} // namespace

void Links::OpenInNewWindow(const std::string& url)
{
    if (Opener())
        Opener()(url);
}

void Links::SetOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }
