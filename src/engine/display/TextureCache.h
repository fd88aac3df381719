// Loads pictures once and shares them: every image of one file uses one texture, freed when its
// last user goes. Chooses the "@2x" or "@4x" file by the pixel scale when that file exists.
// A PNG is only checked when it is loaded (its chunks are whole, its size is read); its pixels
// are decoded by a few worker threads and become a texture when it is first drawn, so a screen
// that loads several pictures decodes them side by side, and pictures it never shows cost no
// time on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/display/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct DecodeBudget;

class TextureCache {
public:
    // The renderer may come later (setRenderer): pictures loaded before it are decoded meanwhile
    // and become textures when first drawn.
    TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive,
                 std::filesystem::path assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The suffix the display's pixel scale asks for: "" below 1.8, "@2x" from 1.8, "@4x" from 3.8.
    static std::string suffixFor(float pixelScale);
    void setPixelScale(float s) { m_pixelScale = s; }

    // A file relative to the asset folder, or an absolute path (the documents folder). nullptr
    // when no version of it can be read; the failure is logged once per path. With the size in
    // pixels it is drawn at, a picture stored at least twice as large both ways is decoded
    // smaller (keeping its shape and its size in points), so it holds no pixels nobody sees.
    TexturePtr load(const std::string& path, int drawnWidth = 0, int drawnHeight = 0);
    // The same, for a picture a screen may never show (a font only some screens use): only the
    // file is checked now, and its pixels are decoded when an image first takes it.
    TexturePtr loadWhenUsed(const std::string& path);
    // Logs an asset file that is missing or damaged, once per path however often it is asked
    // for; the loaders of pictures, sheet data and font descriptors report here.
    void reportUnreadable(const std::string& path, const std::string& why);
    // Every asset file reported so far, in the order they were found.
    const std::vector<std::string>& unreadable() const { return m_reports->order; }

    // A texture of a picture made in memory (text, saved captures); not cached.
    TexturePtr fromSurface(SDL_Surface* surface, float density);
    // A texture the renderer drew (taken over: freed with the picture); not cached.
    TexturePtr adopt(SDL_Texture* texture, float density, bool opaque);

    // The file a path resolves to at the present scale, and its pixels-per-point.
    std::filesystem::path resolve(const std::string& path, float* density = nullptr) const;
    const std::filesystem::path& assetDir() const { return m_assetDir; }
    // How many distinct textures are alive (shared ones count once).
    size_t liveCount() const;
    SDL_Renderer* renderer() const { return m_renderer; }
    void setRenderer(SDL_Renderer* renderer);

    // The workers decode ahead more pictures for the first frame than after it.
    void firstFrameShown();

    // Hands a picture's pixels to the workers (pictures at rest keep it to be decoded again).
    using Enqueue = std::function<void(const std::shared_ptr<PendingPixels>&)>;

    // What is logged once per path; shared with pictures that report when they are drawn.
    struct Reports {
        std::set<std::string> paths;
        std::vector<std::string> order;
        void add(const std::string& path, const std::string& why);
    };

private:
    TexturePtr load(const std::string& path, int drawnWidth, int drawnHeight, bool decodeNow);
    void enqueue(const std::shared_ptr<PendingPixels>& p);
    void work();

    struct Entry {
        std::weak_ptr<Texture> texture;
        std::filesystem::file_time_type mtime;
    };
    SDL_Renderer* m_renderer;
    // Shared with the pictures still decoding, which upload through it when first drawn.
    std::shared_ptr<SDL_Renderer*> m_rendererSlot;
    std::weak_ptr<void> m_alive;
    std::filesystem::path m_assetDir;
    float m_pixelScale = 1;
    std::map<std::string, Entry> m_entries;
    struct Size {
        std::filesystem::file_time_type mtime;
        int w = 0, h = 0;
    };
    std::map<std::string, Size> m_sizes;  // of files asked for at a drawn size
    std::shared_ptr<Reports> m_reports = std::make_shared<Reports>();
    std::shared_ptr<DecodeBudget> m_budget;

    std::mutex m_queueMutex;
    std::condition_variable m_queueWake;
    std::deque<std::weak_ptr<PendingPixels>> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    // How a rested picture asks to be decoded again; gone with the cache.
    std::shared_ptr<Enqueue> m_enqueue;
};

}  // namespace engine
