// The avatar catalogue: every item a figure can wear, by category, with its front and back
// image numbers and the gender it is reserved to; and the file names of the part images.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quivera {

struct AvatarItem {
    int front;
    std::optional<int> back;
    std::optional<std::string> gender;  // "M" or "F" when reserved to one gender
};

class AvatarCatalog {
public:
    // The categories in catalogue order.
    static const std::vector<std::string>& categories();
    // The items of a category, item index i at position i - 1; empty for an unknown category.
    static const std::vector<AvatarItem>& items(const std::string& category);
    static const AvatarItem* item(const std::string& category, int index);
    static int totalItems();

    // "catalog/hair_10.png" and "catalog/hairback_3.png".
    static std::string frontImage(const std::string& category, int front);
    static std::string backImage(const std::string& category, int back);
    // "catalog/icons/hair_10.png"
    static std::string iconImage(const std::string& category, int index);
    static constexpr const char* NUDE_LOWER = "catalog/nude_1.png";
    static constexpr const char* NUDE_UPPER = "catalog/nude_2.png";

    // Every distinct part image the catalogue references (fronts, backs, the two underwear
    // pieces) and every icon, for checking that the art is all there.
    static std::vector<std::string> allPartImages();
    static std::vector<std::string> allIcons();
};

}  // namespace quivera
