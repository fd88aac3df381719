/*
 * Sets text on baselines, shrinks it to a width and creates aligned labels. The label makers pass
 * their arguments through one options builder and then set the horizontal anchor from the
 * alignment. Baseline placement works on a finished text, since it reads that text's font, size
 * and height.
 */
#include "ui/UiText.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>

namespace quivera::ui {

namespace {
float anchorFor(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return 0;
        case engine::TextAlign::Right:
            return 1;
        default:
            return 0.5f;
    }
}

template <typename T>
std::shared_ptr<T> place(std::shared_ptr<T> t, engine::TextAlign align) {
    // Without the matching anchor, a left-aligned label's x would not be its left edge.
    t->anchorX = anchorFor(align);
    return t;
}

engine::TextOptions options(const std::string& text, const std::string& font, float size,
                            engine::TextAlign align, float width) {
    engine::TextOptions o;
    o.text = text;
    o.font = font;
    o.fontSize = size;
    o.align = align;
    o.width = width;
    return o;
}
}  // namespace

float ascentOf(engine::Display& display, const std::string& font, float size) {
    const auto& fonts = display.fonts();
    const float scale = fonts ? fonts->pixelScale() : 1;
    // The font is opened in whole pixels and its ascent divided back to points: size 13 at scale 2
    // asks for 26 pixels.
    TTF_Font* f = fonts ? fonts->get(font, static_cast<int>(std::lround(size * scale))) : nullptr;
    if (!f || scale <= 0) return 0.8f * size;
    return TTF_FontAscent(f) / scale;
}

void setBaseline(engine::Display& display, engine::Text& text, float baseline) {
    const float ascent = ascentOf(display, text.font(), text.fontSize());
    // The top of the text box is anchorY x height above y.
    text.y = baseline - ascent + text.anchorY * text.height();
}

float fittingFontSize(engine::Display& display, const std::string& font, float size,
                      const std::string& text, float maxWidth, float minSize) {
    engine::Text probe(display.fonts(), options(text, font, size, engine::TextAlign::Left, 0));
    // One probe is measured again at each size. minSize itself is returned unmeasured, so a very
    // long text can still exceed maxWidth there.
    for (float s = size; s > minSize; s -= 0.5f) {
        probe.setFontSize(s);
        if (probe.width() <= maxWidth) return s;
    }
    return minSize;
}

engine::TextPtr newLabel(engine::Display& display, engine::Group* parent, const std::string& text,
                         const std::string& font, float size, engine::TextAlign align,
                         float width) {
    return place(display.newText(parent, options(text, font, size, align, width)), align);
}

engine::EmbossedTextPtr newEmbossedLabel(engine::Display& display, engine::Group* parent,
                                         const std::string& text, const std::string& font,
                                         float size, engine::TextAlign align, float width) {
    return place(display.newEmbossedText(parent, options(text, font, size, align, width)), align);
}

}  // namespace quivera::ui
