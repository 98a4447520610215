#include "platform/DamageList.h"

#include <limits>
#include <utility>

namespace {
// One more separate block costs about as much as this many pixels: another
// walk of the scene, another clip, another piece of the window sent out.
constexpr std::int64_t BlockCost = 32 * 32;
// Past this many blocks the two that waste least together are merged.
constexpr std::size_t MaxBlocks = 16;

// Pixels drawn for nothing if a and b were drawn as one block around both.
std::int64_t Waste(const PixelRect& a, const PixelRect& b)
{
    return a.Union(b).Area() - (a.Area() + b.Area() - a.Intersect(b).Area());
}
} // namespace

void DamageList::Add(const PixelRect& area)
{
    if (area.Empty())
        return;
    for (const auto& a : areas_)
        if (a.Contains(area))
            return;
    PixelRect grown = area;
    // Fold in every block worth merging with, until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it)
            if (Waste(*it, grown) <= BlockCost) {
                grown = grown.Union(*it);
                areas_.erase(it);
                merged = true;
                break;
            }
    }
    areas_.push_back(grown);
    if (areas_.size() <= MaxBlocks)
        return;
    std::pair<std::size_t, std::size_t> best{0, 1};
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < areas_.size(); ++i)
        for (std::size_t j = i + 1; j < areas_.size(); ++j)
            if (std::int64_t w = Waste(areas_[i], areas_[j]); w < least) {
                least = w;
                best = {i, j};
            }
    PixelRect both = areas_[best.first].Union(areas_[best.second]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best.second));
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best.first));
    Add(both);
}

bool DamageList::Meets(const PixelRect& area) const
{
    for (const auto& a : areas_)
        if (a.Intersects(area))
            return true;
    return false;
}

std::vector<PixelRect> DamageList::Take()
{
    std::vector<PixelRect> taken;
    taken.swap(areas_);
    return taken;
}
