// Text in a named font: one line, or wrapped to a width, aligned left, centre or right. It is
// rasterised at the display's pixel scale so it stays sharp, and tinted by its fill colour.
// EmbossedText adds a light copy 1 point below-right and a dark one 1 point above-left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Fonts.h"
#include "engine/display/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text{};
    float x = 0, y = 0;
    float width = 0;   // wrap width in points; 0 keeps each line whole
    float height = 0;  // box height in points; 0 fits the lines
    std::string font = fonts::SYSTEM;
    float fontSize = 14;
    TextAlign align = TextAlign::Left;
};

class Text : public DisplayObject {
public:
    Text(std::shared_ptr<FontLibrary> fonts, const TextOptions& options);

    const std::string& text() const { return m_text; }
    void setText(const std::string& t);
    const std::string& font() const { return m_font; }
    void setFont(const std::string& font);
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    TextAlign align() const { return m_align; }
    void setAlign(TextAlign a);
    float wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(float w);

    // The wrapped lines, and the box around them in points.
    const std::vector<std::string>& lines() const;
    float width() const override;
    float height() const override;
    std::optional<std::string> textContent() const override { return m_text; }
    void draw(RenderContext& rc, const Affine& world, float alpha) const override;

protected:
    void drawCopy(RenderContext& rc, const Affine& world, const Color& color, float dx,
                  float dy) const;

private:
    void layout() const;
    void invalidate() { m_dirty = true; }

    std::shared_ptr<FontLibrary> m_fonts;
    std::string m_text, m_font;
    float m_fontSize;
    TextAlign m_align;
    float m_wrapWidth, m_boxHeight;

    // Layout and picture, made when first needed after a change.
    mutable bool m_dirty = true;
    mutable float m_layoutScale = 0;
    mutable std::vector<std::string> m_lines;
    mutable std::vector<int> m_lineWidths;  // pixels
    mutable int m_pixelWidth = 0, m_pixelHeight = 0, m_lineSkip = 0;
    mutable TexturePtr m_texture;
    mutable bool m_textureStale = true;
};

class EmbossedText : public Text {
public:
    EmbossedText(std::shared_ptr<FontLibrary> fonts, const TextOptions& options)
        : Text(std::move(fonts), options) {}

    Color highlight{1, 1, 1, 0.6f};
    Color shadow{0, 0, 0, 0.5f};
    void setEmbossColor(const Color& h, const Color& s) { highlight = h, shadow = s; }
    void draw(RenderContext& rc, const Affine& world, float alpha) const override;
};

using TextPtr = std::shared_ptr<Text>;
using EmbossedTextPtr = std::shared_ptr<EmbossedText>;

}  // namespace engine
