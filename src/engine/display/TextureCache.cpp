#include "engine/display/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Whether every pixel has full alpha. Stops at the first one that has not, which for most
// pictures with a transparent margin is within the first row.
bool isOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return !s->format->palette && !SDL_HasColorKey(s);
    if (s->format->BytesPerPixel != 4) return false;
    const Uint32 mask = s->format->Amask;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive,
                           fs::path assetDir)
    : m_renderer(renderer), m_alive(std::move(rendererAlive)), m_assetDir(std::move(assetDir)) {}

std::string TextureCache::suffixFor(float pixelScale) {
    if (pixelScale >= 3.8f) return "@4x";
    if (pixelScale >= 1.8f) return "@2x";
    return "";
}

fs::path TextureCache::resolve(const std::string& path, float* density) const {
    fs::path base = fs::path(path).is_absolute() ? fs::path(path) : m_assetDir / path;
    std::string suffix = suffixFor(m_pixelScale);
    // The best version the scale allows, falling back to smaller ones.
    const std::pair<const char*, float> versions[] = {{"@4x", 4.f}, {"@2x", 2.f}, {"", 1.f}};
    bool allowed = suffix == "@4x";
    for (auto [s, d] : versions) {
        if (std::string(s) == suffix) allowed = true;
        if (!allowed) continue;
        fs::path p = base;
        if (*s) p.replace_filename(base.stem().string() + s + base.extension().string());
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            if (density) *density = d;
            return p;
        }
    }
    if (density) *density = 1;
    return base;
}

TexturePtr TextureCache::load(const std::string& path) {
    float density = 1;
    fs::path file = resolve(path, &density);
    std::string key = file.string();
    std::error_code ec;
    auto mtime = fs::last_write_time(file, ec);
    auto it = m_entries.find(key);
    // A picture rewritten during the run (the avatar) is read again; users of the old one keep it.
    if (it != m_entries.end() && it->second.mtime == mtime)
        if (auto t = it->second.texture.lock()) return t;

    SDL_Surface* surf = ec ? nullptr : IMG_Load(key.c_str());
    if (!surf) {
        reportUnreadable(key, ec ? "the picture is missing"
                                 : std::string("the picture cannot be read: ") + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = fromSurface(surf, density);
    SDL_FreeSurface(surf);
    if (!t) return nullptr;
    t->path = key;
    m_entries[key] = Entry{t, mtime};
    return t;
}

void TextureCache::reportUnreadable(const std::string& path, const std::string& why) {
    if (!m_unreadable.insert(path).second) return;
    m_unreadableOrder.push_back(path);
    logWarning(path + ": " + why);
}

TexturePtr TextureCache::fromSurface(SDL_Surface* surface, float density) {
    if (!surface || !m_renderer) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (!tex) {
        SDL_Log("texture could not be made: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Scaled images are filtered; the software renderer ignores this hint.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto t = std::make_shared<Texture>(tex, surface->w, surface->h, density, m_alive);
    t->opaque = isOpaque(surface);
    return t;
}

size_t TextureCache::liveCount() const {
    size_t n = 0;
    for (const auto& [k, e] : m_entries) n += e.texture.expired() ? 0 : 1;
    return n;
}

}  // namespace engine
