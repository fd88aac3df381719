// A filled rectangle, optionally with rounded corners and a stroke drawn on its edge.
#pragma once

#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Rect : public DisplayObject {
public:
    Rect(float w, float h, float radius = 0) : cornerRadius(radius), m_width(w), m_height(h) {}

    float cornerRadius = 0;
    Color strokeColor{0, 0, 0, 1};
    float strokeWidth = 0;  // centred on the edge, as on the phones
    void setStrokeColor(float r, float g, float b, float a = 1) { strokeColor = {r, g, b, a}; }

    float width() const override { return m_width; }
    float height() const override { return m_height; }
    void setSize(float w, float h) override { m_width = w, m_height = h; }
    void draw(RenderContext& rc, const Affine& world, float alpha) const override;
    // The outer half of the stroke counts, so saving a stroked rectangle keeps all of it.
    Bounds localBounds() const override;

    // The outline in local coordinates, inset by `inset` points (negative grows it).
    std::vector<Point> outline(float inset, float pixelScale) const;

private:
    float m_width, m_height;
};

using RectPtr = std::shared_ptr<Rect>;

}  // namespace engine
