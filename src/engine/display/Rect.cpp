/*
 * Builds a rectangle's outline, with square or rounded corners, and draws its fill and then its
 * stroke. Both take their shape from outline at different insets, except that a plain,
 * axis-aligned fill goes out as a simple box.
 */
#include "engine/display/Rect.h"

#include <algorithm>
#include <cmath>

#include "engine/display/RenderContext.h"

namespace engine {

Bounds Rect::localBounds() const {
    Bounds b = DisplayObject::localBounds();
    // Half the stroke lies outside the edge: a width of 100 with a stroke of 4 measures 104.
    float half = strokeWidth > 0 ? strokeWidth / 2 : 0;
    return {b.xMin - half, b.yMin - half, b.xMax + half, b.yMax + half};
}

std::vector<Point> Rect::outline(float inset, float pixelScale) const {
    Bounds b = DisplayObject::localBounds();
    float x0 = b.xMin + inset, y0 = b.yMin + inset, x1 = b.xMax - inset, y1 = b.yMax - inset;
    if (cornerRadius <= 0) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    // The radius shrinks or grows with the inset, so the arcs keep a common centre: radius 10
    // gives 8 at inset 2 and 12 at inset -2. Half of each side is the limit, or opposite arcs
    // would cross.
    float r = std::max(0.f, std::min({cornerRadius - inset, (x1 - x0) / 2, (y1 - y0) / 2}));
    // Enough segments that a corner looks round at this pixel size; the count depends only on the
    // radius so that a stroke's inner and outer outlines pair up point by point.
    int seg = std::clamp(static_cast<int>(std::ceil(cornerRadius * pixelScale / 2)), 2, 16);
    std::vector<Point> pts;
    struct Corner {
        float cx, cy, start;
    };
    const float pi = 3.14159265358979f;
    // In the plain rectangle's order: top-left, bottom-left, bottom-right, top-right.
    Corner corners[4] = {{x0 + r, y0 + r, 0.5f * pi},
                         {x0 + r, y1 - r, 1.0f * pi},
                         {x1 - r, y1 - r, 1.5f * pi},
                         {x1 - r, y0 + r, 0.0f}};
    for (const Corner& c : corners) {
        for (int i = 0; i <= seg; ++i) {
            float a = c.start + (pi / 2) * i / seg;
            // The sine is subtracted because y grows downwards; the first corner thus runs from
            // its top point to its left one.
            pts.push_back({c.cx + r * std::cos(a), c.cy - r * std::sin(a)});
        }
    }
    return pts;
}

void Rect::draw(RenderContext& rc, const Affine& world, float a) const {
    auto toWorld = [&](std::vector<Point> pts) {
        for (Point& p : pts) p = world.apply(p);
        return pts;
    };
    Color fill = fillColor;
    fill.a *= a;
    float half = strokeWidth / 2;
    if (fill.a > 0) {
        if (cornerRadius <= 0 && world.isAxisAligned()) {
            Bounds b = DisplayObject::localBounds();
            // The fill stops at the stroke's inner edge, so a translucent stroke does not blend
            // over it.
            float in = strokeWidth > 0 ? half : 0;
            Point p0 = world.apply(b.xMin + in, b.yMin + in),
                  p1 = world.apply(b.xMax - in, b.yMax - in);
            rc.fillBox({p0.x, p0.y, p1.x, p1.y}, fill, blendMode);
        } else {
            rc.fillConvex(toWorld(outline(strokeWidth > 0 ? half : 0, rc.scale())), fill,
                          blendMode);
        }
    }
    if (strokeWidth > 0) {
        Color s = strokeColor;
        s.a *= a;
        // The outer outline is grown by half the stroke and the inner one shrunk by as much, with
        // equal point counts.
        rc.fillRing(toWorld(outline(-half, rc.scale())), toWorld(outline(half, rc.scale())), s,
                    blendMode);
    }
}

}  // namespace engine
