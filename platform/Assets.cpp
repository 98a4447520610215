/*
 * Keeps one table, shared by the whole process, from path text to file bytes, and reads picture
 * sizes straight from those bytes. An entry holds only a view, so the registered bytes must
 * outlive it. Registering and clearing both raise the generation count, which tells a holder of an
 * earlier lookup to search again.
 */
#include "platform/Assets.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace {
// Hashed: every picture drawn in a frame is looked up by its path, and many
// paths share a long common start that an ordered search compares again and
// again. Entries stay put as the table grows, so a found asset stays valid.
std::unordered_map<std::string, Asset>& Registry()
{
    static std::unordered_map<std::string, Asset> registry;
    return registry;
}

bool EndsWith(std::string s, const std::string& suffix)
{
    // Only s is lowered, so the suffix must come in lower case: "A.PNG" matches ".png". The
    // unsigned char keeps bytes above 127 from reaching tolower as negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int BigEndian32(std::span<const unsigned char> b, std::size_t at)
{
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
} // namespace

AssetKind Assets::KindOf(const std::string& path)
{
    for (const char* ext : {".png", ".gif", ".jpg", ".jpeg"})
        if (EndsWith(path, ext))
            return AssetKind::Picture;
    for (const char* ext : {".mp3", ".wav", ".ogg"})
        if (EndsWith(path, ext))
            return AssetKind::Sound;
    return AssetKind::Other;
}

void Assets::Register(const std::string& path, std::span<const unsigned char> bytes)
{
    Register(path, KindOf(path), bytes);
}

void Assets::Register(const std::string& path, AssetKind kind, std::span<const unsigned char> bytes)
{
    // A repeated path is assigned into its existing entry, so pointers from Find stay valid and
    // show the new contents.
    Registry()[path] = Asset{path, kind, bytes};
    ++generation;
}

const Asset* Assets::Find(const std::string& path)
{
    auto& r = Registry();
    auto it = r.find(path);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> Assets::Paths()
{
    std::vector<std::string> paths;
    for (const auto& [path, asset] : Registry())
        paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

void Assets::Clear()
{
    // Destroys the entries, so pointers from Find dangle afterwards.
    Registry().clear();
    ++generation;
}

std::optional<std::pair<int, int>> Assets::PictureSize(const Asset& asset)
{
    auto b = asset.Bytes;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin()))
        return std::pair{BigEndian32(b, 16), BigEndian32(b, 20)};
    // GIF sizes are stored low byte first: 0x20, 0x03 gives 32 + 768 = 800.
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
        return std::pair{b[6] | (b[7] << 8), b[8] | (b[9] << 8)};
    return std::nullopt;
}
