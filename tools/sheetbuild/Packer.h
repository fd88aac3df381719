// Packs named rectangles into a fixed area with stb_rect_pack, failing with the name of what does
// not fit. Header-only so the tests can use it without the rest of the builder.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace sheetbuild {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Placement {
    int x = 0;
    int y = 0;
};

class PackError : public std::runtime_error {
public:
    PackError(const std::string& frame, const std::string& what)
        : std::runtime_error(what), m_frame(frame) {}
    const std::string& frame() const { return m_frame; }

private:
    std::string m_frame;
};

// Places every item inside areaWidth x areaHeight with `padding` free pixels between neighbours
// (frames may touch the area's border). Returns the placements in item order, or throws PackError
// naming the first item that does not fit.
inline std::vector<Placement> pack(const std::vector<PackItem>& items, int areaWidth,
                                   int areaHeight, int padding = 2) {
    for (const auto& it : items) {
        if (it.width <= 0 || it.height <= 0)
            throw PackError(it.name, "frame \"" + it.name + "\" has an empty size " +
                                         std::to_string(it.width) + " x " +
                                         std::to_string(it.height));
        if (it.width > areaWidth || it.height > areaHeight)
            throw PackError(
                it.name, "frame \"" + it.name + "\" (" + std::to_string(it.width) + " x " +
                             std::to_string(it.height) + ") is larger than the sheet (" +
                             std::to_string(areaWidth) + " x " + std::to_string(areaHeight) + ")");
    }
    // Each rectangle carries its padding on the right and bottom; the area grows by the same
    // amount so a frame can still reach the far edge.
    const int w = areaWidth + padding, h = areaHeight + padding;
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    std::vector<stbrp_rect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = items[i].width + padding;
        rects[i].h = items[i].height + padding;
    }
    if (!rects.empty()) stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));

    std::vector<Placement> out(items.size());
    long used = 0;
    for (size_t i = 0; i < items.size(); ++i) used += long(items[i].width) * items[i].height;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!rects[i].was_packed)
            throw PackError(items[i].name,
                            "frame \"" + items[i].name + "\" (" + std::to_string(items[i].width) +
                                " x " + std::to_string(items[i].height) + ") does not fit in " +
                                std::to_string(areaWidth) + " x " + std::to_string(areaHeight) +
                                " (frames cover " + std::to_string(used) + " of " +
                                std::to_string(long(areaWidth) * areaHeight) + " square units)");
        out[i] = {rects[i].x, rects[i].y};
    }
    return out;
}

}  // namespace sheetbuild
