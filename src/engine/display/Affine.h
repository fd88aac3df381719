// A 2D affine transform (a c tx / b d ty) for placing display objects in their parents.
#pragma once

#include <cmath>

namespace engine {

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    // A box of zero or negative size counts as empty, yet contains() includes the edges, so a
    // zero-size box still contains its own corner.
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    bool contains(float x, float y) const {
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate (degrees, clockwise on a y-down screen), then scale.
    static Affine make(float x, float y, float rotationDeg, float sx, float sy) {
        float rad = rotationDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(rad), sn = std::sin(rad);
        // For 90 degrees with sx 2 and sy 1 this is about a 0, b 2, c -1, d 0, so (1, 0) lands at
        // (0, 2), below the origin.
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

    // The right-hand transform is applied first, so a parent goes on the left of its child;
    // swapping them changes the result.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }
    float determinant() const { return a * d - b * c; }
    Affine inverse() const {
        float det = determinant();
        // A zero scale cannot be undone; the all-zero result sends every point to (0, 0) instead
        // of dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Exact comparisons: half turns and mirrored scales fail the sign test.
    bool isAxisAligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }
};

}  // namespace engine
