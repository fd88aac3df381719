// Loads pictures once and shares them: every image of one file uses one texture, freed when its
// last user goes. Chooses the "@2x" or "@4x" file by the pixel scale when that file exists.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive,
                 std::filesystem::path assetDir);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The suffix the display's pixel scale asks for: "" below 1.8, "@2x" from 1.8, "@4x" from 3.8.
    static std::string suffixFor(float pixelScale);
    void setPixelScale(float s) { m_pixelScale = s; }

    // A file relative to the asset folder, or an absolute path (the documents folder). nullptr
    // when no version of it can be read; the failure is logged once per path.
    TexturePtr load(const std::string& path);
    // Logs an asset file that is missing or damaged, once per path however often it is asked
    // for; the loaders of pictures, sheet data and font descriptors report here.
    void reportUnreadable(const std::string& path, const std::string& why);
    // Every asset file reported so far, in the order they were found.
    const std::vector<std::string>& unreadable() const { return m_unreadableOrder; }

    // A texture of a picture made in memory (text, saved captures); not cached.
    TexturePtr fromSurface(SDL_Surface* surface, float density);

    // The file a path resolves to at the present scale, and its pixels-per-point.
    std::filesystem::path resolve(const std::string& path, float* density = nullptr) const;
    const std::filesystem::path& assetDir() const { return m_assetDir; }
    // How many distinct textures are alive (shared ones count once).
    size_t liveCount() const;
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        std::filesystem::file_time_type mtime;
    };
    SDL_Renderer* m_renderer;
    std::weak_ptr<void> m_alive;
    std::filesystem::path m_assetDir;
    float m_pixelScale = 1;
    std::map<std::string, Entry> m_entries;
    std::set<std::string> m_unreadable;
    std::vector<std::string> m_unreadableOrder;
};

}  // namespace engine
