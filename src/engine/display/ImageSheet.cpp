#include "engine/display/ImageSheet.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/display/TextureCache.h"

namespace engine {

ImageSheet::ImageSheet(TexturePtr texture, std::vector<SheetFrame> frames, float contentWidth,
                       float contentHeight)
    : m_texture(std::move(texture)),
      m_frames(std::move(frames)),
      m_contentWidth(contentWidth),
      m_contentHeight(contentHeight) {
    for (size_t i = 0; i < m_frames.size(); ++i)
        m_index.emplace(m_frames[i].name, static_cast<int>(i) + 1);
}

std::shared_ptr<ImageSheet> ImageSheet::load(TextureCache& cache, const std::string& jsonPath,
                                             const std::string& imagePath) {
    std::filesystem::path file = std::filesystem::path(jsonPath).is_absolute()
                                     ? std::filesystem::path(jsonPath)
                                     : cache.assetDir() / jsonPath;
    std::ifstream in(file);
    if (!in) {
        SDL_Log("sheet data %s could not be read", file.c_str());
        return nullptr;
    }
    std::vector<SheetFrame> frames;
    float cw = 0, ch = 0;
    try {
        auto j = nlohmann::json::parse(in);
        cw = j.at("sheetContentWidth").get<float>();
        ch = j.at("sheetContentHeight").get<float>();
        for (const auto& f : j.at("frames"))
            frames.push_back({f.value("name", ""), f.at("x").get<float>(), f.at("y").get<float>(),
                              f.at("width").get<float>(), f.at("height").get<float>()});
    } catch (const std::exception& e) {
        SDL_Log("sheet data %s is malformed: %s", file.c_str(), e.what());
        return nullptr;
    }
    TexturePtr tex = cache.load(imagePath);
    if (!tex) return nullptr;
    return std::make_shared<ImageSheet>(tex, std::move(frames), cw, ch);
}

int ImageSheet::frameIndex(const std::string& name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? 0 : it->second;
}

const SheetFrame* ImageSheet::frame(int index) const {
    if (index < 1 || index > numFrames()) return nullptr;
    return &m_frames[index - 1];
}

SDL_Rect ImageSheet::pixelRect(int index) const {
    const SheetFrame* f = frame(index);
    if (!f || !m_texture) return {0, 0, 0, 0};
    // The picture's own size tells its density, whatever its file name said.
    float k = m_contentWidth > 0 ? m_texture->pixelWidth / m_contentWidth : m_texture->density;
    return {static_cast<int>(std::lround(f->x * k)), static_cast<int>(std::lround(f->y * k)),
            static_cast<int>(std::lround(f->width * k)),
            static_cast<int>(std::lround(f->height * k))};
}

}  // namespace engine
