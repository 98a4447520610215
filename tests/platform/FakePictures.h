#pragma once

#include "platform/Assets.h"

#include <deque>
#include <string>
#include <vector>

// Registers a picture that is nothing but a PNG header of the given size: all
// the headless framework reads of a picture. The bytes live as long as the
// test program, as embedded bytes do.
inline void RegisterFakePicture(const std::string& path, int width, int height)
{
    static std::deque<std::vector<unsigned char>> store;
    auto& bytes = store.emplace_back(
        std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
    Assets::Register(path, bytes);
}
