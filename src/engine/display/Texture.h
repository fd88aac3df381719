// A GPU texture shared by every image that shows it; it frees itself when its last user goes,
// and only while its renderer is still alive. A picture read from a file may still be decoding
// (off the main thread) when it is made: its size is known at once, and its pixels become a
// texture the first time it is drawn (ready()). A picture read from a file can also let its
// pixels go while only hidden screens hold it (rest()); they are read again before it is next
// drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Pixels of a file being decoded in the background, and the file and size they are read from
// (TextureCache.cpp).
struct PendingPixels;
struct PixelSource;

struct Texture {
    Texture(SDL_Texture* t, int w, int h, float pixelsPerPoint, std::weak_ptr<void> rendererAlive)
        : sdl(t),
          pixelWidth(w),
          pixelHeight(h),
          density(pixelsPerPoint),
          id(nextId()),
          m_alive(std::move(rendererAlive)) {}
    Texture(std::shared_ptr<PendingPixels> pending, int w, int h, float pixelsPerPoint,
            std::weak_ptr<void> rendererAlive)
        : Texture(nullptr, w, h, pixelsPerPoint, std::move(rendererAlive)) {
        m_pending = std::move(pending);
    }
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes the texture of a picture still decoding (waiting for it when it is not done yet);
    // false when there is nothing to draw (the file's pixels were damaged). `sdl`, `opaque`
    // and `opaqueArea` hold from then on.
    bool ready() const {
        if (m_pending) finishDecode();
        return sdl != nullptr;
    }
    bool isDecoding() const { return m_pending != nullptr; }

    // Frees the texture (or the decoded pixels waiting for it) of a picture read from a file,
    // which is decoded from the file again when it is next drawn (or woken): for pictures that
    // only hidden screens hold. False for a picture made in memory, one already at rest and one
    // whose file could not be read.
    bool rest() const;
    bool isResting() const;
    // Starts decoding a rested picture off the main thread, so that its next draw need not wait
    // for all of it. Nothing for any other picture.
    void wake() const;
    // Decoded and waiting for its texture: ready() would not wait.
    bool isDecoded() const;

    mutable SDL_Texture* sdl;
    // The picture's whole size. Its pixels may be stored trimmed (below); every rectangle of
    // texture pixels given to a draw is of the whole picture.
    int pixelWidth, pixelHeight;
    float density;  // pixels per content point: 1, 2 or 4 by the file's suffix
    std::string path;
    // Never reused, so a frame can tell that a picture was replaced even at the same address.
    const uint64_t id;
    // Every pixel has full alpha: what it covers need not be drawn.
    mutable bool opaque = false;
    // A rectangle of texture pixels that are all of full alpha (empty when unknown): a picture
    // with soft edges still hides what lies under its middle.
    mutable int opaqueX = 0, opaqueY = 0, opaqueW = 0, opaqueH = 0;

    // The part of the picture `sdl` holds (the rest is fully transparent, so drawing it would
    // change nothing): a picture with wide transparent margins keeps only its box, with one
    // transparent pixel around it so a filtered edge blends as it did. The whole picture when
    // w is 0.
    mutable int storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    SDL_Rect stored() const;

    float contentWidth() const { return pixelWidth / density; }
    float contentHeight() const { return pixelHeight / density; }

private:
    friend class TextureCache;
    void finishDecode() const;
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    std::weak_ptr<void> m_alive;
    mutable std::shared_ptr<PendingPixels> m_pending;
    std::shared_ptr<const PixelSource> m_source;  // null: made in memory
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
