/*
 * Loads a bitmap font from a JSON descriptor and answers lookups of its glyphs and kerning.
 * Charset::load finds and parses the file, asks the cache for the glyph picture and hands both to
 * fromJson, which checks the values and builds the tables. Damage to the whole descriptor gives a
 * null charset with a reason, while a bad glyph or kerning entry is only dropped and counted.
 * Problems found in load are reported through the texture cache. CharsetLibrary keeps charsets by
 * name and shares them with the texts that use them.
 */
#include "engine/text/Charset.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/display/TextureCache.h"

namespace engine {

namespace {
// Metrics beyond this many units, or characters past Unicode, are damaged data.
constexpr double MAX_METRIC = 16384;
constexpr int64_t MAX_CODE = 0x10FFFF;

// Unlike metric, a value of the wrong type also gives the fallback. A missing lineHeight thus
// becomes 0 and is refused by fromJson, while a missing page size becomes 0 and means unknown.
double num(const nlohmann::json& obj, const char* key, double fallback = 0) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : fallback;
}

// A number within [lo, hi]; an absent key gives the fallback, anything else fails.
bool metric(const nlohmann::json& obj, const char* key, double lo, double hi, float& out,
            float fallback = 0) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number()) return false;
    double v = it->get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, fails too.
    if (!(v >= lo && v <= hi)) return false;
    out = static_cast<float>(v);
    return true;
}

// A character code: a whole number from 0 to the last Unicode code point.
bool code(const nlohmann::json& obj, const char* key, uint32_t& out) {
    auto it = obj.find(key);
    // A code has no sensible default, so an absent key fails here where metric would supply one.
    if (it == obj.end()) return false;
    int64_t v = 0;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            uint64_t u = it->get<uint64_t>();
            // Compared while still unsigned, since a value above the signed 64-bit range could
            // turn negative in the conversion.
            if (u > static_cast<uint64_t>(MAX_CODE)) return false;
            v = static_cast<int64_t>(u);
        } else {
            v = it->get<int64_t>();
        }
    } else if (it->is_number_float()) {
        double d = it->get<double>();
        // The range is tested first, because casting a double too large for int64_t is undefined.
        // 65.0 passes as 65, and 65.5 fails as it is not whole.
        if (!(d >= 0 && d <= MAX_CODE) || d != static_cast<double>(static_cast<int64_t>(d)))
            return false;
        v = static_cast<int64_t>(d);
    } else {
        return false;
    }
    // Catches negative and too large signed integers; the other branches have already checked
    // their range.
    if (v < 0 || v > MAX_CODE) return false;
    out = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

std::shared_ptr<Charset> Charset::fromJson(const nlohmann::json& d, TexturePtr texture,
                                           std::string* error) {
    // The reason is written only when the caller passed a place for it; the result is null either
    // way.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Charset> {
        if (error) *error = why;
        return nullptr;
    };
    if (!d.is_object()) return fail("the descriptor is not an object");
    auto common = d.find("common");
    if (common == d.end() || !common->is_object()) return fail("no \"common\" record");
    auto chars = d.find("chars");
    if (chars == d.end() || !chars->is_array()) return fail("no \"chars\" list");

    auto cs = std::make_shared<Charset>();
    const double lineHeight = num(*common, "lineHeight"), base = num(*common, "base");
    const double pageW = num(*common, "scaleW"), pageH = num(*common, "scaleH");
    // Line height is the one metric that must be present and positive, as line spacing and the
    // fallback space width come from it.
    if (!(lineHeight > 0)) return fail("common.lineHeight must be above 0");
    if (!(lineHeight <= MAX_METRIC) || !(base >= -MAX_METRIC && base <= MAX_METRIC) ||
        !(pageW >= 0 && pageW <= MAX_METRIC) || !(pageH >= 0 && pageH <= MAX_METRIC))
        return fail("the common metrics are out of range");
    cs->m_lineHeight = static_cast<float>(lineHeight);
    cs->m_base = static_cast<float>(base);
    const float scaleW = static_cast<float>(pageW), scaleH = static_cast<float>(pageH);

    // Entries with values out of range are left out (and counted), the rest of the font stays.
    std::vector<SheetFrame> frames;
    for (const auto& c : *chars) {
        Glyph g;
        float x = 0, y = 0;
        // The chain stops at the first bad value and may leave g half filled, which is harmless
        // because such a glyph is never stored. Offsets and xadvance may be negative; position and
        // size may not.
        bool ok = c.is_object() && code(c, "id", g.id) && metric(c, "x", 0, MAX_METRIC, x) &&
                  metric(c, "y", 0, MAX_METRIC, y) && metric(c, "width", 0, MAX_METRIC, g.width) &&
                  metric(c, "height", 0, MAX_METRIC, g.height) &&
                  metric(c, "xoffset", -MAX_METRIC, MAX_METRIC, g.xoffset) &&
                  metric(c, "yoffset", -MAX_METRIC, MAX_METRIC, g.yoffset) &&
                  metric(c, "xadvance", -MAX_METRIC, MAX_METRIC, g.xadvance);
        // A glyph's rectangle lies on the page, when the page's size is known.
        if (ok && scaleW > 0 && scaleH > 0) ok = x + g.width <= scaleW && y + g.height <= scaleH;
        // On a page 256 wide, a glyph at x 250 with width 10 ends at 260 and is left out.
        if (!ok) {
            ++cs->m_rejected;
            continue;
        }
        // A glyph with no area, as a space often is, gets no frame but is still stored, because
        // its xadvance moves the pen.
        if (g.width > 0 && g.height > 0) {
            frames.push_back(
                {std::string(1, static_cast<char>(g.id & 0x7f)), x, y, g.width, g.height});
            // Taken after the push, so frame numbers start at 1; BitmapText draws only glyphs
            // whose frame is above 0.
            g.frame = static_cast<int>(frames.size());
        }
        // When an id appears twice, the later entry replaces the earlier one.
        cs->m_glyphs[g.id] = g;
    }
    // Also reached when every entry was rejected, so a charset that is returned has at least one
    // glyph.
    if (cs->m_glyphs.empty()) return fail("the \"chars\" list has no glyph");
    // The font's own space sets the gap between words; without one, a line height of 40 gives a
    // gap of 10.
    if (auto space = cs->m_glyphs.find(' '); space != cs->m_glyphs.end())
        cs->m_spaceAdvance = space->second.xadvance;
    else
        cs->m_spaceAdvance = cs->m_lineHeight / 4;  // a font without a space still separates words

    // Kerning is optional: an absent or wrongly typed list is passed over without counting as a
    // rejection.
    if (auto k = d.find("kerning"); k != d.end() && k->is_array()) {
        for (const auto& pair : *k) {
            uint32_t first = 0, second = 0;
            float amount = 0;
            if (!pair.is_object() || !code(pair, "first", first) || !code(pair, "second", second) ||
                !metric(pair, "amount", -MAX_METRIC, MAX_METRIC, amount)) {
                ++cs->m_rejected;
                continue;
            }
            // The key is ordered, so "AV" and "VA" are separate pairs. An entry without an amount
            // is stored as 0.
            cs->m_kerning[{first, second}] = amount;
        }
    }
    // The frames are handed over only once the list is complete, in the order the glyphs' frame
    // numbers refer to. The texture may be null here.
    cs->m_sheet =
        std::make_shared<ImageSheet>(std::move(texture), std::move(frames), scaleW, scaleH);
    return cs;
}

std::shared_ptr<Charset> Charset::load(TextureCache& cache, const std::string& descriptorPath,
                                       const std::string& imagePath) {
    std::filesystem::path path(descriptorPath);
    // Relative paths start at the cache's asset folder, not at the working directory.
    if (path.is_relative()) path = cache.assetDir() / path;
    std::ifstream in(path);
    if (!in.is_open()) {
        cache.reportUnreadable(path.string(), "the font descriptor is missing");
        return nullptr;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // tested below.
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_discarded()) {
        cache.reportUnreadable(path.string(), "the font descriptor is not JSON");
        return nullptr;
    }
    std::string image = imagePath;
    // A path given by the caller wins over the name inside the descriptor. Each level is checked
    // before it is read, so a descriptor of another shape leaves the name empty instead of
    // throwing.
    if (image.empty() && d.contains("info") && d["info"].is_object() &&
        d["info"].contains("file") && d["info"]["file"].is_string())
        image = d["info"]["file"].get<std::string>();
    // A missing picture is reported by the cache; the charset then lays text out blank. Its
    // pixels are decoded when the first text is made with it.
    TexturePtr texture = image.empty() ? nullptr : cache.loadWhenUsed(image);
    // Loading goes on without a picture, since the metrics alone are enough to measure and lay out
    // text.
    if (image.empty())
        cache.reportUnreadable(path.string(), "the font descriptor names no glyph picture");
    std::string error;
    auto cs = fromJson(d, texture, &error);
    // A null result is reported with fromJson's reason; a charset that merely lost entries is
    // reported too but still returned.
    if (!cs)
        cache.reportUnreadable(path.string(), "the font descriptor is damaged: " + error);
    else if (cs->rejectedEntries() > 0)
        cache.reportUnreadable(path.string(),
                               std::to_string(cs->rejectedEntries()) +
                                   " glyph or kerning entries out of range, left out");
    return cs;
}

// The pointer leads into the charset's own table, so it must not outlive the charset. Null means
// the font lacks the character.
const Glyph* Charset::glyph(uint32_t code) const {
    auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// A pair without an entry gives 0. The amount is in descriptor units, before any scale.
float Charset::kerning(uint32_t first, uint32_t second) const {
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0 : it->second;
}

CharsetPtr CharsetLibrary::get(const std::string& name) const {
    auto it = m_charsets.find(name);
    return it == m_charsets.end() ? nullptr : it->second;
}

// The charset is shared, so the new scale reaches every text using it, but a BitmapText reads it
// for placing letters only in relayout. Call this before making texts, or lay them out again
// afterwards.
bool CharsetLibrary::scale(const std::string& name, float s) {
    auto cs = get(name);
    if (!cs) return false;
    cs->setScale(s);
    return true;
}

}  // namespace engine
