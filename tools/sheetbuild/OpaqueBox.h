// The opaque box of one frame of a sheet, found as the game finds a whole picture's.
#pragma once

#include "../../src/engine/display/OpaqueBox.h"

namespace sheetbuild {

using engine::largestBox;
using engine::PixelBox;

// A box in content points, found in pixels at `scale` pixels a point.
struct ContentBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

}  // namespace sheetbuild
