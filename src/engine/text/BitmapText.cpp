/*
 * Turns a UTF-8 string into one Image per visible character, placed in lines inside the group.
 * Every layout runs through relayout, which decodes the text, drops what the charset lacks, wraps
 * by words, measures the block and then creates the images. The constructor and the setters store
 * their value and call it, except setColor, which repaints the existing images. m_glyphs and
 * m_homes are filled side by side, so one index names both a character and its resting place.
 */
#include "engine/text/BitmapText.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// Malformed bytes become U+FFFD, which no charset has, so they are skipped like any unknown.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The top bits of the lead byte give the length; a stray continuation byte such as 0x80
        // matches none and gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte. For C3 A9 this leaves 3, and the loop makes
        // (3 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7f >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so C3 41 gives U+FFFD and then a proper
        // "A".
        i += ok ? len : 1;
    }
    return out;
}
}  // namespace

BitmapText::BitmapText(CharsetPtr charset, const BitmapTextOptions& o)
    : m_charset(std::move(charset)),
      m_text(o.text),
      m_align(o.align),
      m_wrapWidth(o.wrapWidth),
      m_letterSpacing(o.letterSpacing),
      m_scale(o.scale),
      m_color(o.color) {
    x = o.x;
    y = o.y;
    relayout();
}

std::shared_ptr<BitmapText> BitmapText::create(const CharsetLibrary& library,
                                               const std::string& charsetName,
                                               const BitmapTextOptions& options) {
    CharsetPtr cs = library.get(charsetName);
    if (!cs) SDL_Log("text: no charset named \"%s\"", charsetName.c_str());
    // A null charset is passed on: relayout then stops early and the object stays empty.
    return std::make_shared<BitmapText>(cs, options);
}

float BitmapText::effectiveScale() const {
    return (m_charset ? m_charset->scale() : 1.0f) * m_scale;
}

// Needs a charset; relayout returns before measuring when there is none. With xadvance 20, scale
// 0.5 and spacing 2 a character moves the pen by 12.
float BitmapText::advance(char32_t c) const {
    if (c == U' ') return m_charset->spaceAdvance() * effectiveScale() + m_letterSpacing;
    const Glyph* g = m_charset->glyph(c);
    return g ? g->xadvance * effectiveScale() + m_letterSpacing : 0;
}

// The pen's travel over a run of known characters, without the spacing after the last.
float BitmapText::measure(const std::u32string& s) const {
    float w = 0;
    for (char32_t c : s) w += advance(c);
    // Three characters of 12 with spacing 2 measure 34, not 36.
    return s.empty() ? 0 : w - m_letterSpacing;
}

// Images are made anew each time, so a pointer taken from glyphAt earlier belongs to the former
// layout.
void BitmapText::relayout() {
    removeAll();
    m_glyphs.clear();
    m_homes.clear();
    m_lines.clear();
    m_blockWidth = m_blockHeight = 0;
    if (!m_charset) return;

    // Keep only what the charset can show (and the breaks), then wrap by words.
    std::u32string all = decodeUtf8(m_text);
    std::u32string line, word;
    auto flushWord = [&] {
        // Runs of spaces end here with an empty word, so they collapse into one and leading spaces
        // vanish.
        if (word.empty()) return;
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // With a wrap width of 100, a line of 70 and a word of 40 exceed it, so the line is closed
        // and the word starts the next. A word too wide by itself still gets a line, since an
        // empty line is never closed here.
        if (m_wrapWidth > 0 && !line.empty() && measure(candidate) > m_wrapWidth) {
            m_lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (char32_t c : all) {
        if (c == U'\n') {
            flushWord();
            // Pushed even when empty, so two breaks in a row leave a blank line.
            m_lines.push_back(line);
            line.clear();
        } else if (c == U' ') {
            flushWord();
        } else if (m_charset->has(c)) {
            word.push_back(c);
        }
    }
    flushWord();
    // Empty text therefore still has one line and the height of one line.
    m_lines.push_back(line);

    const float s = effectiveScale();
    const float lineHeight = m_charset->lineHeight() * s;
    float widest = 0;
    for (const auto& l : m_lines) widest = std::max(widest, measure(l));
    // With wrapping on, lines align within the full wrap width, and an overlong word can widen the
    // block further.
    m_blockWidth = m_wrapWidth > 0 ? std::max(m_wrapWidth, widest) : widest;
    m_blockHeight = lineHeight * m_lines.size();
    const float left = -anchorX * m_blockWidth, top = -anchorY * m_blockHeight;

    for (size_t li = 0; li < m_lines.size(); ++li) {
        const auto& l = m_lines[li];
        const float w = measure(l);
        // In a block 200 wide, a line of 60 starts at 0, 140 or 70 for left, right or centre.
        float pen = m_align == TextAlign::Left    ? 0
                    : m_align == TextAlign::Right ? m_blockWidth - w
                                                  : (m_blockWidth - w) / 2;
        const float lineTop = top + lineHeight * li;
        for (char32_t c : l) {
            const Glyph* g = c == U' ' ? nullptr : m_charset->glyph(c);
            // Spaces and glyphs without a picture get no image and no index, but the pen still
            // moves: in "A BC" character 3 is "C".
            if (g && g->frame > 0) {
                auto img = std::make_shared<Image>(m_charset->sheet(), g->frame, g->width * s,
                                                   g->height * s);
                // Home is the centre of the glyph's box, hence the half width and height added to
                // the offsets, which are in descriptor units until multiplied by s.
                Point home{left + pen + (g->xoffset + g->width / 2) * s,
                           lineTop + (g->yoffset + g->height / 2) * s};
                img->x = home.x;
                img->y = home.y;
                img->fillColor = m_color;
                img->name = std::string(1, static_cast<char>(c & 0x7f));
                insert(img);
                m_glyphs.push_back(img);
                m_homes.push_back(home);
            }
            pen += advance(c);
        }
    }
}

std::shared_ptr<Image> BitmapText::glyphAt(int index) const {
    if (index < 1 || index > numGlyphs()) return nullptr;
    return m_glyphs[index - 1];
}

Point BitmapText::homeOf(int index) const {
    if (index < 1 || index > numGlyphs()) return {};
    return m_homes[index - 1];
}

void BitmapText::setText(const std::string& text) {
    m_text = text;
    relayout();
}

// No new layout, so letters that an effect has moved stay where they are; m_color serves later
// layouts.
void BitmapText::setColor(const Color& color) {
    m_color = color;
    for (auto& g : m_glyphs) g->fillColor = color;
}

void BitmapText::setAlign(TextAlign align) {
    m_align = align;
    relayout();
}

void BitmapText::setWrapWidth(float width) {
    // A negative width becomes 0, which means no wrapping.
    m_wrapWidth = std::max(0.0f, width);
    relayout();
}

void BitmapText::setLetterSpacing(float spacing) {
    m_letterSpacing = spacing;
    relayout();
}

void BitmapText::setTextScale(float scale) {
    // A scale of 0 or less keeps the previous one, though the text is still laid out again.
    if (scale > 0) m_scale = scale;
    relayout();
}

}  // namespace engine
