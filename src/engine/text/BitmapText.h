// A text drawn in a bitmap-font charset, each character a display object of its own (an image
// of its glyph in this group), so that effects can move, scale and fade every letter.
// Characters the charset lacks (lower case in "qv") are skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/text/Charset.h"

namespace engine {

struct BitmapTextOptions {
    std::string text{};
    float x = 0, y = 0;
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0;      // points; 0 keeps each line whole
    float letterSpacing = 0;  // points added after every character
    float scale = 1;          // on top of the charset's own scale
    Color color{};
};

class BitmapText : public Group {
public:
    // The block of lines is placed by anchorX/anchorY (centred by default) around the group's
    // origin; inside it each line follows the alignment.
    BitmapText(CharsetPtr charset, const BitmapTextOptions& options);
    // By charset name; an unknown name gives an empty text (logged), never a null object.
    static std::shared_ptr<BitmapText> create(const CharsetLibrary& library,
                                              const std::string& charsetName,
                                              const BitmapTextOptions& options);

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    void setColor(const Color& color);
    void setAlign(TextAlign align);
    void setWrapWidth(float width);
    void setLetterSpacing(float spacing);
    void setTextScale(float scale);
    // Lays the characters out again (after changing anchorX/anchorY); puts every character
    // back in its place at full size and opacity.
    void relayout();

    // The character objects, in text order (1-based, as the screens count).
    int numGlyphs() const { return static_cast<int>(m_glyphs.size()); }
    std::shared_ptr<Image> glyphAt(int index) const;
    // Where a character sits when no effect moves it.
    Point homeOf(int index) const;
    // The characters of each line after wrapping, unknown ones left out.
    const std::vector<std::u32string>& lines() const { return m_lines; }
    float blockWidth() const { return m_blockWidth; }
    float blockHeight() const { return m_blockHeight; }
    // Points per descriptor unit: the charset's scale times the text's.
    float effectiveScale() const;

    std::optional<std::string> textContent() const override { return m_text; }
    const CharsetPtr& charset() const { return m_charset; }

private:
    float advance(char32_t c) const;
    float measure(const std::u32string& s) const;

    CharsetPtr m_charset;
    std::string m_text;
    TextAlign m_align;
    float m_wrapWidth, m_letterSpacing, m_scale;
    Color m_color;
    std::vector<std::shared_ptr<Image>> m_glyphs;
    std::vector<Point> m_homes;
    std::vector<std::u32string> m_lines;
    float m_blockWidth = 0, m_blockHeight = 0;
};

using BitmapTextPtr = std::shared_ptr<BitmapText>;

}  // namespace engine
