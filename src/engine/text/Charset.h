// A bitmap-font charset built from a BMFont-style descriptor (JSON with info, common, chars and
// kerning) and its glyph picture: one sheet frame per glyph of non-zero size, with the advances,
// y offsets and line height that lay text out. A library keeps charsets by name ("qv").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "engine/display/ImageSheet.h"

namespace engine {

class TextureCache;

struct Glyph {
    uint32_t id = 0;
    int frame = 0;  // sheet frame, 0 for a glyph with nothing to draw (the space)
    float width = 0, height = 0;
    float xoffset = 0, yoffset = 0;
    float xadvance = 0;
};

class Charset {
public:
    // Builds the charset from a parsed descriptor and its glyph picture (which may be null: the
    // text is then laid out but draws nothing). Null, with the reason in *error, when the
    // descriptor lacks what layout needs. A glyph or kerning entry with a value out of range (a
    // negative character code, a rectangle off the page) is left out and counted.
    static std::shared_ptr<Charset> fromJson(const nlohmann::json& descriptor, TexturePtr texture,
                                             std::string* error = nullptr);
    // Reads the descriptor file (relative to the asset folder, or absolute) and the picture its
    // info.file names, unless imagePath gives another. Null, logged, when the descriptor cannot
    // be read; a missing picture is logged and leaves the charset blank.
    static std::shared_ptr<Charset> load(TextureCache& cache, const std::string& descriptorPath,
                                         const std::string& imagePath = "");

    // Null for a character the font does not have.
    const Glyph* glyph(uint32_t code) const;
    bool has(uint32_t code) const { return glyph(code) != nullptr; }
    size_t glyphCount() const { return m_glyphs.size(); }
    size_t kerningCount() const { return m_kerning.size(); }
    // Entries of the descriptor left out for values out of range.
    size_t rejectedEntries() const { return m_rejected; }
    // Added to the advance between the pair; kept with the data, layout does not apply it.
    float kerning(uint32_t first, uint32_t second) const;

    // Metrics in the descriptor's units; multiply by scale() for points.
    float lineHeight() const { return m_lineHeight; }
    float base() const { return m_base; }
    float spaceAdvance() const { return m_spaceAdvance; }
    // The charset's own scale ("qv" is drawn at 0.6 of its descriptor's size).
    float scale() const { return m_scale; }
    void setScale(float s) { m_scale = s > 0 ? s : m_scale; }

    const ImageSheetPtr& sheet() const { return m_sheet; }

private:
    std::unordered_map<uint32_t, Glyph> m_glyphs;
    std::map<std::pair<uint32_t, uint32_t>, float> m_kerning;
    ImageSheetPtr m_sheet;
    float m_lineHeight = 0, m_base = 0, m_spaceAdvance = 0, m_scale = 1;
    size_t m_rejected = 0;
};

using CharsetPtr = std::shared_ptr<Charset>;

// The charsets registered at start-up, by name.
class CharsetLibrary {
public:
    void add(const std::string& name, CharsetPtr charset) { m_charsets[name] = std::move(charset); }
    CharsetPtr get(const std::string& name) const;
    // Scales a registered charset; false when there is none by that name.
    bool scale(const std::string& name, float s);

private:
    std::map<std::string, CharsetPtr> m_charsets;
};

}  // namespace engine
