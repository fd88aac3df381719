// The avatar catalogue as the preview needs it: which part files make each item, who may wear
// it, the layer order and the palettes, so random figures can be composed from the built parts.
#pragma once

#include <string>
#include <vector>

namespace preview {

struct Item {
    int front = 0;
    int back = 0;     // 0: none
    char gender = 0;  // 'M', 'F' or 0 for both
};

struct Category {
    std::string name;
    std::vector<Item> items;
    std::string palette;  // empty: takes its colour from another category
};

std::vector<Category> catalog();

// Bottom to top; the underwear layer lies above all of them.
const std::vector<std::string>& layerOrder();

const std::vector<std::string>& palette(const std::string& name);

}  // namespace preview
