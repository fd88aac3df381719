#include "engine/text/Charset.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/display/TextureCache.h"

namespace engine {

namespace {
float num(const nlohmann::json& obj, const char* key, float fallback = 0) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

std::shared_ptr<Charset> Charset::fromJson(const nlohmann::json& d, TexturePtr texture,
                                           std::string* error) {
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
    cs->m_lineHeight = num(*common, "lineHeight");
    cs->m_base = num(*common, "base");
    if (cs->m_lineHeight <= 0) return fail("common.lineHeight must be above 0");
    const float scaleW = num(*common, "scaleW"), scaleH = num(*common, "scaleH");

    std::vector<SheetFrame> frames;
    for (const auto& c : *chars) {
        if (!c.is_object() || !c.contains("id") || !c["id"].is_number_integer()) continue;
        Glyph g;
        g.id = c["id"].get<uint32_t>();
        g.width = num(c, "width");
        g.height = num(c, "height");
        g.xoffset = num(c, "xoffset");
        g.yoffset = num(c, "yoffset");
        g.xadvance = num(c, "xadvance");
        if (g.width > 0 && g.height > 0) {
            frames.push_back({std::string(1, static_cast<char>(g.id & 0x7f)), num(c, "x"),
                              num(c, "y"), g.width, g.height});
            g.frame = static_cast<int>(frames.size());
        }
        cs->m_glyphs[g.id] = g;
    }
    if (cs->m_glyphs.empty()) return fail("the \"chars\" list has no glyph");
    if (auto space = cs->m_glyphs.find(' '); space != cs->m_glyphs.end())
        cs->m_spaceAdvance = space->second.xadvance;
    else
        cs->m_spaceAdvance = cs->m_lineHeight / 4;  // a font without a space still separates words

    if (auto k = d.find("kerning"); k != d.end() && k->is_array()) {
        for (const auto& pair : *k) {
            if (!pair.is_object()) continue;
            cs->m_kerning[{static_cast<uint32_t>(num(pair, "first")),
                           static_cast<uint32_t>(num(pair, "second"))}] = num(pair, "amount");
        }
    }
    cs->m_sheet =
        std::make_shared<ImageSheet>(std::move(texture), std::move(frames), scaleW, scaleH);
    return cs;
}

std::shared_ptr<Charset> Charset::load(TextureCache& cache, const std::string& descriptorPath,
                                       const std::string& imagePath) {
    std::filesystem::path path(descriptorPath);
    if (path.is_relative()) path = cache.assetDir() / path;
    std::ifstream in(path);
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (!in || d.is_discarded()) {
        SDL_Log("text: cannot read the font descriptor %s", path.string().c_str());
        return nullptr;
    }
    std::string image = imagePath;
    if (image.empty() && d.contains("info") && d["info"].is_object() &&
        d["info"].contains("file") && d["info"]["file"].is_string())
        image = d["info"]["file"].get<std::string>();
    TexturePtr texture = image.empty() ? nullptr : cache.load(image);
    if (!texture)
        SDL_Log("text: no glyph picture for %s; its texts will be blank", path.string().c_str());
    std::string error;
    auto cs = fromJson(d, texture, &error);
    if (!cs) SDL_Log("text: bad font descriptor %s: %s", path.string().c_str(), error.c_str());
    return cs;
}

const Glyph* Charset::glyph(uint32_t code) const {
    auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float Charset::kerning(uint32_t first, uint32_t second) const {
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0 : it->second;
}

CharsetPtr CharsetLibrary::get(const std::string& name) const {
    auto it = m_charsets.find(name);
    return it == m_charsets.end() ? nullptr : it->second;
}

bool CharsetLibrary::scale(const std::string& name, float s) {
    auto cs = get(name);
    if (!cs) return false;
    cs->setScale(s);
    return true;
}

}  // namespace engine
