// The opaque box of a picture or of one frame of a sheet: the rectangle the game may take as
// hiding what lies under it, the largest one whose pixels are all of full alpha; and a frame's
// clear box, the largest one whose pixels are all fully transparent, which it need not send.
// Found once, by the sheet tool for frames and while decoding for whole pictures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;  // w 0: none
};

// The largest rectangle of cells for which `inside(x, y)` holds, in a w x h grid: row by row,
// each column's run of opaque cells up to that row, and the widest box each run height allows.
template <typename Inside>
PixelBox largestBox(int w, int h, Inside inside) {
    if (w <= 0 || h <= 0) return {};
    std::vector<int> height(static_cast<size_t>(w) + 1, 0);  // the last stays 0: it ends each row
    std::vector<int> stack;
    PixelBox best;
    long long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) height[x] = inside(x, y) ? height[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            while (!stack.empty() && height[stack.back()] >= height[x]) {
                const int top = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (x - left);
                if (area > bestArea) bestArea = area, best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace engine
