// The opaque box of one frame of a sheet: the rectangle the game may take as hiding what lies
// under the frame. Found the way the game finds a whole picture's: the longest run of full alpha
// across the frame's middle row, grown up and down while the rows stay opaque over it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace sheetbuild {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;  // w 0: none
};

// `alphaAt(x, y)` gives the alpha (0-255) of a pixel of the frame, (0, 0) its top-left corner.
template <typename AlphaAt>
PixelBox opaqueBox(int w, int h, AlphaAt alphaAt) {
    if (w <= 0 || h <= 0) return {};
    const int mid = h / 2;
    int bestX = 0, bestW = 0;
    for (int x = 0; x < w;) {
        if (alphaAt(x, mid) != 255) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && alphaAt(end, mid) == 255) ++end;
        if (end - x > bestW) bestX = x, bestW = end - x;
        x = end;
    }
    if (bestW == 0) return {};
    auto opaqueOver = [&](int y) {
        for (int x = bestX; x < bestX + bestW; ++x)
            if (alphaAt(x, y) != 255) return false;
        return true;
    };
    int top = mid, bottom = mid + 1;
    while (top > 0 && opaqueOver(top - 1)) --top;
    while (bottom < h && opaqueOver(bottom)) ++bottom;
    return {bestX, top, bestW, bottom - top};
}

// A box in content points, found in pixels at `scale` pixels a point.
struct ContentBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

inline ContentBox inPoints(const PixelBox& b, int scale) {
    return {double(b.x) / scale, double(b.y) / scale, double(b.x + b.w) / scale,
            double(b.y + b.h) / scale};
}

// What two boxes share: the frame is drawn from any of its scales, so only what is opaque in all
// of them may hide anything.
inline ContentBox shared(const ContentBox& a, const ContentBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}

}  // namespace sheetbuild
