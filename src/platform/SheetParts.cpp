/*
 * Builds a screen-sized veil and labels that let touches through, each coloured and added to the
 * caller's group.
 */
#include "platform/SheetParts.h"

namespace quivera {

engine::RectPtr addTouchVeil(engine::Display& d, engine::Group* parent, engine::Color color,
                             float margin) {
    // The rect is placed by its centre: a top at -44 and a height of 568 give 240. The margin is
    // split between opposite sides, so 8 reaches 4 beyond each edge.
    auto veil = d.newRect(parent, d.screenOriginX() + d.actualContentWidth() / 2,
                          d.screenOriginY() + d.actualContentHeight() / 2,
                          d.actualContentWidth() + margin, d.actualContentHeight() + margin);
    veil->setFillColor(color);
    veil->onTouch = [](const engine::TouchEvent&) { return true; };
    veil->onTap = [](const engine::TapEvent&) { return true; };
    return veil;
}

engine::TextPtr addSheetText(engine::Display& d, engine::Group* parent, const std::string& text,
                             float x, float y, float size, const char* font, engine::Color color,
                             engine::TextAlign align, float width) {
    engine::TextOptions o;
    o.text = text;
    o.x = x;
    o.y = y;
    o.width = width;
    o.font = font;
    o.fontSize = size;
    o.align = align;
    auto t = d.newText(parent, o);
    t->setFillColor(color);
    // The anchor turns x into the text's left or right edge; a centred label keeps the default
    // anchor.
    if (align == engine::TextAlign::Left) t->anchorX = 0;
    if (align == engine::TextAlign::Right) t->anchorX = 1;
    t->isHitTestable = false;
    return t;
}

}  // namespace quivera
