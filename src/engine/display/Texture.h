// A GPU texture shared by every image that shows it; it frees itself when its last user goes,
// and only while its renderer is still alive.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

struct Texture {
    Texture(SDL_Texture* t, int w, int h, float pixelsPerPoint, std::weak_ptr<void> rendererAlive)
        : sdl(t),
          pixelWidth(w),
          pixelHeight(h),
          density(pixelsPerPoint),
          id(nextId()),
          m_alive(std::move(rendererAlive)) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl;
    int pixelWidth, pixelHeight;
    float density;  // pixels per content point: 1, 2 or 4 by the file's suffix
    std::string path;
    // Never reused, so a frame can tell that a picture was replaced even at the same address.
    const uint64_t id;
    // Every pixel has full alpha: what it covers need not be drawn.
    bool opaque = false;

    float contentWidth() const { return pixelWidth / density; }
    float contentHeight() const { return pixelHeight / density; }

private:
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    std::weak_ptr<void> m_alive;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
