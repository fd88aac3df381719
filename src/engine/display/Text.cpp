/*
 * Lays text out in display pixels and keeps the result as one white texture that each draw tints.
 * Setters only mark the layout dirty; layout() rebuilds the lines when a size, the lines or a draw
 * is next asked for, and marks the texture stale so that drawCopy() renders it again. The cached
 * values are in pixels at m_layoutScale, and dividing by that scale gives points.
 */
#include "engine/display/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameTrace.h"
#include "engine/display/RenderContext.h"
#include "engine/display/TextureCache.h"

namespace engine {

Text::Text(std::shared_ptr<FontLibrary> fonts, const TextOptions& o)
    : m_fonts(std::move(fonts)),
      m_text(o.text),
      m_font(o.font),
      m_fontSize(o.fontSize),
      m_align(o.align),
      m_wrapWidth(o.width),
      m_boxHeight(o.height) {
    x = o.x;
    y = o.y;
}

void Text::setText(const std::string& t) {
    // Setting the same value again keeps the layout and the texture, so callers may do it every
    // frame.
    if (t != m_text) m_text = t, invalidate();
}
void Text::setFont(const std::string& f) {
    if (f != m_font) m_font = f, invalidate();
}
void Text::setFontSize(float s) {
    if (s != m_fontSize) m_fontSize = s, invalidate();
}
void Text::setAlign(TextAlign a) {
    // Alignment does not change the lines, but a new layout is what marks the texture stale.
    if (a != m_align) m_align = a, invalidate();
}
void Text::setWrapWidth(float w) {
    if (w != m_wrapWidth) m_wrapWidth = w, invalidate();
}

namespace {
int measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    // Without a font everything measures 0, so every paragraph fits and stays one line.
    if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

// Byte length of the UTF-8 character starting at s[i].
size_t charLen(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3. The result is capped at the
    // bytes left, for a string cut inside a character.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

// Greedy wrapping at spaces; a word wider than the line is broken between characters.
void wrapParagraph(TTF_Font* f, const std::string& para, int maxWidth,
                   std::vector<std::string>& out) {
    if (maxWidth <= 0 || measure(f, para) <= maxWidth) {
        out.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        // Two spaces in a row give an empty word, which keeps the extra space inside a line. At
        // the start of a line an empty word adds nothing, so leading spaces of a wrapped paragraph
        // are dropped.
        size_t j = para.find(' ', i);
        std::string word = para.substr(i, j == std::string::npos ? std::string::npos : j - i);
        i = j == std::string::npos ? para.size() : j + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(f, candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // The word alone: break it if it does not fit either.
        while (measure(f, word) > maxWidth) {
            size_t cut = 0;
            while (cut < word.size()) {
                size_t next = cut + charLen(word, cut);
                if (measure(f, word.substr(0, next)) > maxWidth) break;
                cut = next;
            }
            // At least one character is taken even if it is wider than the line, or the loop would
            // never end.
            if (cut == 0) cut = charLen(word, 0);
            out.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        line = word;
    }
    out.push_back(line);
}
}  // namespace

void Text::layout() const {
    float scale = m_fonts ? m_fonts->pixelScale() : 1;
    // A changed pixel scale also forces a new layout, though no setter was called.
    if (!m_dirty && scale == m_layoutScale) return;
    m_dirty = false;
    m_textureStale = true;
    m_layoutScale = scale;
    m_lines.clear();
    m_lineWidths.clear();
    TTF_Font* f =
        m_fonts ? m_fonts->get(m_font, static_cast<int>(std::lround(m_fontSize * scale))) : nullptr;
    m_lineSkip = f ? TTF_FontLineSkip(f) : static_cast<int>(std::lround(m_fontSize * scale));
    // Rounded down so that lines never exceed the box: 100.5 points at scale 1.5 is 150.75, so 150
    // pixels.
    int maxWidth = m_wrapWidth > 0 ? static_cast<int>(std::floor(m_wrapWidth * scale)) : 0;
    size_t start = 0;
    for (;;) {
        size_t nl = m_text.find('\n', start);
        std::string para =
            m_text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        wrapParagraph(f, para, maxWidth, m_lines);
        // Tested after the paragraph is added, so empty text still gives one empty line and a
        // trailing newline gives an empty last one.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    int widest = 0;
    for (const auto& l : m_lines) {
        m_lineWidths.push_back(measure(f, l));
        widest = std::max(widest, m_lineWidths.back());
    }
    // Wrapped text takes the full wrap width, not its widest line, so centre and right alignment
    // work against the box.
    m_pixelWidth = maxWidth > 0 ? maxWidth : widest;
    m_pixelHeight = std::max(1, static_cast<int>(m_lines.size())) * m_lineSkip;
}

const std::vector<std::string>& Text::lines() const {
    layout();
    return m_lines;
}

float Text::width() const {
    if (m_wrapWidth > 0) return m_wrapWidth;
    // Must come before the division: m_layoutScale is 0 until the first layout.
    layout();
    return m_pixelWidth / m_layoutScale;
}

float Text::height() const {
    if (m_boxHeight > 0) return m_boxHeight;
    layout();
    return m_pixelHeight / m_layoutScale;
}

void Text::drawCopy(RenderContext& rc, const Affine& world, const Color& color, float dx,
                    float dy) const {
    layout();
    if (m_textureStale) {
        // Cleared before trying, so text that yields no picture is not tried again until the next
        // layout.
        m_textureStale = false;
        m_texture.reset();
        TTF_Font* f =
            m_fonts
                ? m_fonts->get(m_font, static_cast<int>(std::lround(m_fontSize * m_layoutScale)))
                : nullptr;
        if (f && rc.textures && m_pixelWidth > 0) {
            // Lines are drawn white and tinted at draw time, so a colour change costs nothing.
            SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, m_pixelWidth, m_pixelHeight, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(canvas, nullptr, 0);
            for (size_t i = 0; i < m_lines.size(); ++i) {
                if (m_lines[i].empty()) continue;
                SDL_Surface* line =
                    TTF_RenderUTF8_Blended(f, m_lines[i].c_str(), {255, 255, 255, 255});
                if (!line) continue;
                int lw = m_lineWidths[i];
                // A line of 120 pixels on a canvas of 200 starts at 0, 40 or 80 for left, centre
                // or right.
                int lx = m_align == TextAlign::Left     ? 0
                         : m_align == TextAlign::Center ? (m_pixelWidth - lw) / 2
                                                        : m_pixelWidth - lw;
                // Copies colour and alpha as they are; blending onto the transparent canvas would
                // darken the soft edges of the letters.
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                SDL_Rect dst{lx, static_cast<int>(i) * m_lineSkip, line->w, line->h};
                SDL_BlitSurface(line, nullptr, canvas, &dst);
                SDL_FreeSurface(line);
            }
            m_texture = rc.textures->fromSurface(canvas, m_layoutScale);
            ++trace::counts().textsRendered;
            SDL_FreeSurface(canvas);
        }
    }
    if (!m_texture) return;
    Bounds b = localBounds();
    // The picture keeps its pixel size: a box taller than the lines leaves space below them.
    float w = m_texture->pixelWidth / m_layoutScale, h = m_texture->pixelHeight / m_layoutScale;
    float x0 = b.xMin + dx, y0 = b.yMin + dy;
    Point corners[4] = {world.apply(x0, y0), world.apply(x0, y0 + h), world.apply(x0 + w, y0 + h),
                        world.apply(x0 + w, y0)};
    SDL_Rect src{0, 0, m_texture->pixelWidth, m_texture->pixelHeight};
    rc.drawTexture(*m_texture, src, corners, color, blendMode);
}

void Text::draw(RenderContext& rc, const Affine& world, float a) const {
    Color c = fillColor;
    c.a *= a;
    drawCopy(rc, world, c, 0, 0);
}

void EmbossedText::draw(RenderContext& rc, const Affine& world, float a) const {
    Color h = highlight, s = shadow, c = fillColor;
    // Both copies fade with the text: a highlight alpha of 0.6, drawn at 0.5 with a fill alpha of
    // 0.5, comes out at 0.15.
    h.a *= a * fillColor.a;
    s.a *= a * fillColor.a;
    c.a *= a;
    // The three copies share one texture and differ only in tint and offset; the fill goes last to
    // lie on top.
    drawCopy(rc, world, h, 1, 1);
    drawCopy(rc, world, s, -1, -1);
    drawCopy(rc, world, c, 0, 0);
}

}  // namespace engine
