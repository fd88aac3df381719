// Text placement shared by the interface elements: labels set on a baseline (the frames' wells
// are drawn for baselines), and a font size shrunk until a text fits its width.
#pragma once

#include <string>

#include "engine/display/Display.h"
#include "engine/display/Text.h"

namespace quivera::ui {

// The font's ascent in points at this size; 0.8 x size when the font cannot be opened.
float ascentOf(engine::Display& display, const std::string& font, float size);

// Puts the first line's baseline at y, keeping the text's horizontal anchor.
void setBaseline(engine::Display& display, engine::Text& text, float baseline);

// The largest size, from `size` down to `minSize` in half points, at which the text's single
// line is no wider than maxWidth.
float fittingFontSize(engine::Display& display, const std::string& font, float size,
                      const std::string& text, float maxWidth, float minSize = 7);

// Text or embossed text, in parent, aligned as asked; the anchor follows the alignment so that
// x is the left edge, the centre or the right edge.
engine::TextPtr newLabel(engine::Display& display, engine::Group* parent, const std::string& text,
                         const std::string& font, float size,
                         engine::TextAlign align = engine::TextAlign::Center, float width = 0);
engine::EmbossedTextPtr newEmbossedLabel(engine::Display& display, engine::Group* parent,
                                         const std::string& text, const std::string& font,
                                         float size,
                                         engine::TextAlign align = engine::TextAlign::Center,
                                         float width = 0);

}  // namespace quivera::ui
