#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

enum class AssetKind { Picture, Sound, Other };

struct Asset {
    std::string Path;
    AssetKind Kind = AssetKind::Other;
    std::span<const unsigned char> Bytes;
};

// The process-wide registry of embedded files, looked up by exact,
// case-sensitive path text. Registering a path again replaces it.
class Assets {
public:
    static void Register(const std::string& path, std::span<const unsigned char> bytes);
    static void Register(const std::string& path, AssetKind kind, std::span<const unsigned char> bytes);
    static const Asset* Find(const std::string& path);
    // Every registered path, in the order of the path text.
    static std::vector<std::string> Paths();
    static void Clear();
    // Changes whenever a path is registered or the registry cleared: what a
    // path was found to name stays true while it is the same.
    static std::uint64_t Generation() { return generation; }

    // Width and height read from a PNG or GIF header; nothing for other data.
    static std::optional<std::pair<int, int>> PictureSize(const Asset& asset);
    static AssetKind KindOf(const std::string& path);

private:
    static inline std::uint64_t generation = 0;
};

// Registers every file that the build embedded from assets/ (generated code).
void RegisterEmbeddedAssets();
