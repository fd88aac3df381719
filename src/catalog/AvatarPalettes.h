// The avatar's colour palettes: the first colour of each is its default.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quivera {

class AvatarPalettes {
public:
    // "skin", "mouth", "eyes", "hair", "general": colours as "#rrggbb".
    static const std::vector<std::string>& palette(const std::string& name);
    static const std::map<std::string, std::vector<std::string>>& all();
    // The palette a category is coloured from; empty for body and nose, which take the skin
    // colour through the head.
    static std::string paletteOf(const std::string& category);
    // The lip colours a random figure is given: the palette's reds, pinks and browns (positions
    // 0-3 and 12-20); the player may still pick any of them.
    static const std::vector<size_t>& naturalLips();
};

}  // namespace quivera
