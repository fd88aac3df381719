#include "engine/display/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/FrameTrace.h"
#include "engine/core/Log.h"
#include "engine/display/OpaqueBox.h"

namespace engine {

namespace fs = std::filesystem;

// The decoded pixels waiting for their first draw: workers stop decoding ahead past a limit, so a
// screen that loads many pictures at once does not hold all of them twice (pixels and texture).
// A few megabytes: the house's arrival held up to 24 MB of pixels waiting for the same first
// frame, its memory's highest point; what is not decoded ahead is decoded when first drawn.
// Until the game's first frame is shown the limit is higher: the first screen's pictures are
// all wanted by that frame, and what the workers leave the main thread decodes alone, in the
// time a player waits for the window (about 35 ms more); memory is far from its peak then.
struct DecodeBudget {
    static constexpr size_t FIRST_SCREEN = 24u << 20, LATER = 6u << 20;
    std::mutex mutex;
    std::condition_variable freed;
    size_t limit = FIRST_SCREEN;
    size_t bytes = 0;
    bool stopping = false;
    void add(size_t n) {
        std::lock_guard lock(mutex);
        bytes += n;
    }
    void release(size_t n) {
        {
            std::lock_guard lock(mutex);
            bytes -= std::min(bytes, n);
        }
        freed.notify_all();
    }
    // False when the cache is closing.
    bool waitForRoom() {
        std::unique_lock lock(mutex);
        freed.wait(lock, [&] { return stopping || bytes < limit; });
        return !stopping;
    }
    // Counts the pixels of a picture about to be decoded, once they fit with those waiting and
    // those being decoded (or nothing else is counted: a picture over the limit still goes).
    // Several workers decoding large pictures at once would hold them all at once.
    bool reserve(size_t n) {
        std::unique_lock lock(mutex);
        freed.wait(lock, [&] { return stopping || bytes == 0 || bytes + n <= limit; });
        if (stopping) return false;
        bytes += n;
        return true;
    }
};

// A picture's file and how it is decoded: kept by its texture, so that pixels let go can be
// read again as they were.
struct PixelSource {
    std::string path;
    // The size to decode it at: the file's own, or smaller when it is drawn much smaller; a file
    // rewritten since it was first read (the avatar) is fitted to it.
    int width = 0, height = 0;
    // The renderer stores pictures trimmed: the decoded pixels are cut to the visible box as
    // soon as it is known, so pictures waiting for their first draw hold no margins.
    bool trim = false;
    std::shared_ptr<SDL_Renderer*> renderer;
    std::weak_ptr<void> rendererAlive;
    std::weak_ptr<TextureCache::Reports> reports;
    std::shared_ptr<DecodeBudget> budget;
    std::weak_ptr<TextureCache::Enqueue> enqueue;
};

struct PendingPixels {
    enum class State { Queued, Running, Done };
    std::shared_ptr<const PixelSource> source;
    std::string bytes;  // the file, until it is decoded (empty: read it when decoding)
    // Handed to the workers (main thread only): a rested picture waits until it is woken.
    bool handedOver = true;

    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;  // the memory `surface` shows, when it is ours to free
    std::string error;
    bool opaque = false;
    SDL_Rect opaqueArea{0, 0, 0, 0};
    // The box of its pixels that show (w 0: none, or not worth trimming to: the whole picture).
    SDL_Rect visible{0, 0, 0, 0};
    bool cropped = false;  // `surface` holds the visible box only

    void freeSurface() {
        if (!surface) return;
        if (source->budget) source->budget->release(size_t(surface->pitch) * surface->h);
        SDL_FreeSurface(surface);
        SDL_SIMDFree(pixels);
        surface = nullptr;
        pixels = nullptr;
    }
    ~PendingPixels() { freeSurface(); }
};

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

// The largest rectangle of pixels of full alpha. Soft or rounded edges keep it from being the
// whole picture, but most of a background or a figure's body still hides what lies under it.
SDL_Rect opaqueBox(SDL_Surface* s) {
    const SDL_Rect none{0, 0, 0, 0};
    if (!s->format->Amask || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return none;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return none;
    const Uint32 mask = s->format->Amask;
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    const PixelBox b = largestBox(s->w, s->h, [&](int x, int y) {
        return (reinterpret_cast<const Uint32*>(pixels + size_t(y) * s->pitch)[x] & mask) == mask;
    });
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return {b.x, b.y, b.w, b.h};
}

// The box of the pixels that are not fully transparent, grown by one pixel on each side that
// has room: a filtered draw blends the box's edge with that ring (transparent, but with its own
// colour), and beyond it the filter sees nothing but transparent pixels, which change nothing.
// w 0 when trimming would not pay; a picture with no pixel to show keeps one.
SDL_Rect visibleBox(SDL_Surface* s) {
    const SDL_Rect whole{0, 0, 0, 0};
    if (!s->format->Amask || s->format->BytesPerPixel != 4) return whole;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return whole;
    const Uint32 mask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        int first = 0;
        while (first < s->w && !(row[first] & mask)) ++first;
        if (first == s->w) continue;
        int last = s->w - 1;
        while (!(row[last] & mask)) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w - 1, x1 + 1), y1 = std::min(s->h - 1, y1 + 1);
    const SDL_Rect box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // A small saving is not worth a second copy while decoding.
    const size_t saved = size_t(s->w) * s->h - size_t(box.w) * box.h;
    if (saved * 4 < (64u << 10) || saved * 8 < size_t(s->w) * s->h) return whole;
    return box;
}

// A PNG whose chunks are whole up to its end, and its size; a cut or scrambled file is caught
// here, before it is handed to a decoder.
bool checkPng(const std::string& b, int* w, int* h, std::string* why) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto u32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    if (b.size() < 8 || std::memcmp(b.data(), SIGNATURE, 8) != 0) {
        *why = "not a PNG file";
        return false;
    }
    size_t at = 8;
    bool first = true;
    while (true) {
        if (b.size() - at < 12) {
            *why = "the PNG file is cut short";
            return false;
        }
        const uint32_t len = u32(at);
        const std::string type = b.substr(at + 4, 4);
        if (len > b.size() - at - 12) {
            *why = "the PNG file is cut short";
            return false;
        }
        if (first) {
            if (type != "IHDR" || len != 13) {
                *why = "the PNG file has no header";
                return false;
            }
            *w = static_cast<int>(u32(at + 8));
            *h = static_cast<int>(u32(at + 12));
            if (*w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) {
                *why = "the PNG file has a size out of range";
                return false;
            }
            first = false;
        }
        at += 12 + size_t(len);
        if (type == "IEND") return true;
    }
}

// One read of the whole file (a stream read a character at a time costs more than decoding).
bool readWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in.is_open()) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(out.data(), size);
    return !in.bad() && in.gcount() == size;
}

// The size in a PNG file's header, without reading the rest.
bool readHeader(const fs::path& file, int* w, int* h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b) || std::memcmp(b, "\x89PNG", 4) != 0 ||
        std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    auto u32 = [&](int at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
               b[at + 3];
    };
    *w = int(std::min<uint32_t>(u32(16), 1u << 30)),
    *h = int(std::min<uint32_t>(u32(20), 1u << 30));
    return *w > 0 && *h > 0;
}

bool isPng(const std::string& b) {
    return b.size() >= 4 && std::memcmp(b.data(), "\x89PNG", 4) == 0;
}

// The picture at another size, filtered as a graphics card filters it (each channel between
// the four nearest pixels); takes the surface.
SDL_Surface* scaled(SDL_Surface* s, int w, int h) {
    SDL_Surface* from = s;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        from = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!from) return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out && SDL_SoftStretchLinear(from, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(from);
    return out;
}

// A box of a 32-bit surface, pixel for pixel. Where SDL made the pixels, the box's rows are
// moved to the front of that memory and the rest is given back, so that a picture is never held
// twice while it is cut; `pixels` then receives the memory, which the caller frees with
// SDL_SIMDFree after the surface returned. Else the box is copied. Takes the surface (nullptr on
// failure, the surface then freed as well).
SDL_Surface* cropped(SDL_Surface* s, SDL_Rect box, void** pixels) {
    *pixels = nullptr;
    const size_t rowBytes = size_t(box.w) * 4;
    if ((s->flags & SDL_SIMD_ALIGNED) && !(s->flags & SDL_PREALLOC) && !SDL_MUSTLOCK(s)) {
        auto* base = static_cast<Uint8*>(s->pixels);
        // Each row moves towards the front and never over a row still to move.
        for (int y = 0; y < box.h; ++y)
            std::memmove(base + size_t(y) * rowBytes,
                         base + size_t(box.y + y) * s->pitch + size_t(box.x) * 4, rowBytes);
        void* kept = SDL_SIMDRealloc(base, rowBytes * box.h);
        if (!kept) kept = base;  // not given back, still whole
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(kept, box.w, box.h, 32, int(rowBytes),
                                                              s->format->format);
        // The old surface no longer owns the memory.
        s->pixels = nullptr;
        SDL_FreeSurface(s);
        if (!out) {
            SDL_SIMDFree(kept);
            return nullptr;
        }
        *pixels = kept;
        return out;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, s->format->format);
    if (out && (!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0)) {
        for (int y = 0; y < box.h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                        static_cast<const Uint8*>(s->pixels) +
                            static_cast<size_t>(box.y + y) * s->pitch + size_t(box.x) * 4,
                        rowBytes);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    } else if (out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(s);
    return out;
}

// Decodes the file's pixels: on a worker (which counted `reserved` bytes for them), or on the
// main thread when it needs them first.
void decode(PendingPixels& p, size_t reserved = 0) {
    const PixelSource& src = *p.source;
    SDL_Surface* surf = nullptr;
    std::string error;
    if (p.bytes.empty() && !readWhole(src.path, p.bytes)) {
        error = "the picture cannot be read";
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(p.bytes.data(), static_cast<int>(p.bytes.size()));
        surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surf) error = std::string("the picture cannot be read: ") + IMG_GetError();
    }
    // A picture without alpha (a background) is made 32-bit here, in the format its texture
    // takes: the upload would convert it on the main thread, holding both copies at once.
    if (surf && !surf->format->Amask && !surf->format->palette && !SDL_HasColorKey(surf)) {
        if (SDL_Surface* full = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surf);
            surf = full;
        }
    }
    if (surf && src.width > 0 && (surf->w != src.width || surf->h != src.height)) {
        surf = scaled(surf, src.width, src.height);
        if (!surf) error = std::string("the picture cannot be made smaller: ") + SDL_GetError();
    }
    bool opaque = surf && isOpaque(surf);
    SDL_Rect area = !surf    ? SDL_Rect{0, 0, 0, 0}
                    : opaque ? SDL_Rect{0, 0, surf->w, surf->h}
                             : opaqueBox(surf);
    // Found here, off the main thread; used when the texture is made.
    const SDL_Rect visible = surf && !opaque ? visibleBox(surf) : SDL_Rect{0, 0, 0, 0};
    bool cut = false;
    void* pixels = nullptr;
    if (surf && src.trim && visible.w > 0) {
        surf = cropped(surf, visible, &pixels);
        if (!surf) error = std::string("the picture cannot be trimmed: ") + SDL_GetError();
        cut = surf != nullptr;
    }
    if (surf && src.budget) src.budget->add(size_t(surf->pitch) * surf->h);
    if (reserved && src.budget) src.budget->release(reserved);
    std::lock_guard lock(p.mutex);
    std::string().swap(p.bytes);
    p.surface = surf;
    p.pixels = pixels;
    p.error = std::move(error);
    p.opaque = opaque;
    p.opaqueArea = area;
    p.visible = visible;
    p.cropped = cut;
    p.state = PendingPixels::State::Done;
    p.done.notify_all();
}

// Whether pictures are stored trimmed for this renderer. A GPU's sampler gives every drawn pixel
// the same texels either way; the software renderer steps through a scaled copy from its
// first pixel, so a copy that starts further in would pick neighbouring pixels.
bool trims(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// The texture of a surface, or of a box of it (w 0: all of it) where the renderer trims.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Rect box = {0, 0, 0, 0}) {
    SDL_Surface* part = nullptr;
    if (box.w > 0 && trims(renderer) && SDL_LockSurface(surface) == 0) {
        // A view of the box's rows, not a copy.
        part = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(box.y) * surface->pitch +
                static_cast<size_t>(box.x) * surface->format->BytesPerPixel,
            box.w, box.h, surface->format->BitsPerPixel, surface->pitch, surface->format->format);
        if (!part) SDL_UnlockSurface(surface);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, part ? part : surface);
    ++trace::counts().texturesMade;
    if (part) {
        SDL_FreeSurface(part);
        SDL_UnlockSurface(surface);
    }
    if (!tex) {
        SDL_Log("texture could not be made: %s", SDL_GetError());
        return nullptr;
    }
    return tex;
}

// How every picture is drawn: blended, and filtered when scaled (the software renderer ignores
// the filter).
void makeDrawable(SDL_Texture* tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}
}  // namespace

void Texture::finishDecode() const {
    std::shared_ptr<PendingPixels> p = std::move(m_pending);
    m_pending.reset();
    bool decodeHere = false;
    {
        std::unique_lock lock(p->mutex);
        if (p->state == PendingPixels::State::Queued) {
            // Not started yet: faster to decode it here than to wait behind the others.
            p->state = PendingPixels::State::Running;
            decodeHere = true;
        } else {
            p->done.wait(lock, [&] { return p->state == PendingPixels::State::Done; });
        }
    }
    if (decodeHere) decode(*p);
    const PixelSource& src = *p->source;
    if (!p->surface) {
        if (auto reports = src.reports.lock()) reports->add(src.path, p->error);
        return;
    }
    if (src.rendererAlive.expired() || !*src.renderer) return;
    sdl = upload(*src.renderer, p->surface, p->cropped ? SDL_Rect{0, 0, 0, 0} : p->visible);
    if (sdl) makeDrawable(sdl);
    if (sdl && p->visible.w > 0 && (p->cropped || trims(*src.renderer)))
        storedX = p->visible.x, storedY = p->visible.y, storedW = p->visible.w,
        storedH = p->visible.h;
    opaque = p->opaque;
    opaqueX = p->opaqueArea.x, opaqueY = p->opaqueArea.y;
    opaqueW = p->opaqueArea.w, opaqueH = p->opaqueArea.h;
    // The decoded pixels are not kept once the texture has them.
    p->freeSurface();
}

bool Texture::rest() const {
    if (!m_source || isResting()) return false;
    if (!sdl && !m_pending) return false;  // its file could not be read
    if (sdl && !m_alive.expired()) SDL_DestroyTexture(sdl);
    sdl = nullptr;
    // Pixels decoded (or decoding) for a draw that has not come are dropped as well.
    auto p = std::make_shared<PendingPixels>();
    p->source = m_source;
    p->handedOver = false;
    m_pending = std::move(p);
    return true;
}

bool Texture::isResting() const {
    return m_pending && !m_pending->handedOver;
}

bool Texture::isDecoded() const {
    if (!m_pending || !m_pending->handedOver) return false;
    std::lock_guard lock(m_pending->mutex);
    return m_pending->state == PendingPixels::State::Done;
}

void Texture::wake() const {
    if (!m_pending || m_pending->handedOver) return;
    m_pending->handedOver = true;
    if (auto enqueue = m_source->enqueue.lock()) (*enqueue)(m_pending);
}

SDL_Rect Texture::stored() const {
    if (storedW <= 0) return {0, 0, pixelWidth, pixelHeight};
    return {storedX, storedY, storedW, storedH};
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive,
                           fs::path assetDir)
    : m_renderer(renderer),
      m_rendererSlot(std::make_shared<SDL_Renderer*>(renderer)),
      m_alive(std::move(rendererAlive)),
      m_assetDir(std::move(assetDir)),
      m_budget(std::make_shared<DecodeBudget>()),
      m_enqueue(std::make_shared<Enqueue>(
          [this](const std::shared_ptr<PendingPixels>& p) { enqueue(p); })) {}

TextureCache::~TextureCache() {
    m_enqueue.reset();
    {
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueWake.notify_all();
    {
        std::lock_guard lock(m_budget->mutex);
        m_budget->stopping = true;
    }
    m_budget->freed.notify_all();
    for (std::thread& t : m_workers) t.join();
}

void TextureCache::setRenderer(SDL_Renderer* renderer) {
    m_renderer = renderer;
    *m_rendererSlot = renderer;
}

void TextureCache::enqueue(const std::shared_ptr<PendingPixels>& p) {
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(p);
        // A few workers, started with the first picture; the main thread keeps a core.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        if (m_workers.size() < std::min(4u, cores - 1) && m_queue.size() > m_workers.size())
            m_workers.emplace_back([this] { work(); });
    }
    m_queueWake.notify_one();
}

void TextureCache::firstFrameShown() {
    std::lock_guard lock(m_budget->mutex);
    m_budget->limit = DecodeBudget::LATER;
}

void TextureCache::work() {
    while (true) {
        // Room first: a picture taken from the queue is one the main thread waits for.
        if (!m_budget->waitForRoom()) return;
        std::shared_ptr<PendingPixels> p;
        {
            std::unique_lock lock(m_queueMutex);
            m_queueWake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            p = m_queue.front().lock();
            m_queue.pop_front();
        }
        if (!p) continue;  // its picture went before it was needed
        const size_t need =
            size_t(std::max(p->source->width, 0)) * std::max(p->source->height, 0) * 4;
        if (!m_budget->reserve(need)) return;
        {
            std::lock_guard lock(p->mutex);
            if (p->state != PendingPixels::State::Queued) {
                m_budget->release(need);
                continue;
            }
            p->state = PendingPixels::State::Running;
        }
        decode(*p, need);
    }
}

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

TexturePtr TextureCache::load(const std::string& path, int drawnWidth, int drawnHeight) {
    return load(path, drawnWidth, drawnHeight, true);
}

TexturePtr TextureCache::loadWhenUsed(const std::string& path) {
    return load(path, 0, 0, false);
}

TexturePtr TextureCache::load(const std::string& path, int drawnWidth, int drawnHeight,
                              bool decodeNow) {
    float density = 1;
    fs::path file = resolve(path, &density);
    std::string key = file.string();
    std::error_code ec;
    auto mtime = fs::last_write_time(file, ec);
    int w = 0, h = 0, scaledW = 0, scaledH = 0;
    auto smaller = [&] {
        if (drawnWidth <= 0 || drawnHeight <= 0 || w < 2 * drawnWidth || h < 2 * drawnHeight)
            return false;
        const double k = std::max(double(drawnWidth) / w, double(drawnHeight) / h);
        scaledW = std::max(1, int(std::ceil(w * k - 1e-6)));
        scaledH = std::max(1, int(std::ceil(h * k - 1e-6)));
        return true;
    };
    bool shrink = false;
    if (drawnWidth > 0 && drawnHeight > 0 && !ec) {
        // The size from the file's header, read once per version of the file: a screen built
        // again asks for the same pictures.
        Size& known = m_sizes[key];
        if (known.mtime != mtime) {
            known = {};
            if (readHeader(file, &known.w, &known.h)) known.mtime = mtime;
        }
        w = known.w, h = known.h;
        shrink = w > 0 && smaller();
    }
    if (shrink) key += "#" + std::to_string(scaledW) + "x" + std::to_string(scaledH);
    auto it = m_entries.find(key);
    // A picture rewritten during the run (the avatar) is read again; users of the old one keep it.
    if (it != m_entries.end() && it->second.mtime == mtime)
        if (auto t = it->second.texture.lock()) {
            if (decodeNow) t->wake();  // a new user draws it soon
            return t;
        }

    if (ec) {
        reportUnreadable(key, "the picture is missing");
        return nullptr;
    }
    std::string bytes;
    if (!readWhole(file, bytes)) {
        reportUnreadable(file.string(), "the picture cannot be read");
        return nullptr;
    }
    TexturePtr t;
    if (isPng(bytes)) {
        std::string why;
        if (!checkPng(bytes, &w, &h, &why)) {
            reportUnreadable(file.string(), "the picture cannot be read: " + why);
            return nullptr;
        }
        auto src = std::make_shared<PixelSource>();
        if (shrink && smaller()) {
            density *= float(scaledW) / w;
            w = scaledW, h = scaledH;
        }
        src->path = file.string();
        src->width = w, src->height = h;
        src->renderer = m_rendererSlot;
        src->rendererAlive = m_alive;
        src->reports = m_reports;
        src->budget = m_budget;
        src->enqueue = m_enqueue;
        src->trim = m_renderer && trims(m_renderer);
        auto p = std::make_shared<PendingPixels>();
        p->source = src;
        t = std::make_shared<Texture>(p, w, h, density, m_alive);
        t->m_source = std::move(src);
        if (decodeNow) {
            p->bytes = std::move(bytes);
            enqueue(p);
        } else {
            p->handedOver = false;  // read again when woken
        }
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surf) {
            reportUnreadable(key, std::string("the picture cannot be read: ") + IMG_GetError());
            return nullptr;
        }
        t = fromSurface(surf, density);
        SDL_FreeSurface(surf);
    }
    if (!t) return nullptr;
    t->path = file.string();
    m_entries[key] = Entry{t, mtime};
    return t;
}

void TextureCache::Reports::add(const std::string& path, const std::string& why) {
    if (!paths.insert(path).second) return;
    order.push_back(path);
    logWarning(path + ": " + why);
}

void TextureCache::reportUnreadable(const std::string& path, const std::string& why) {
    m_reports->add(path, why);
}

TexturePtr TextureCache::fromSurface(SDL_Surface* surface, float density) {
    if (!surface || !m_renderer) return nullptr;
    return adopt(upload(m_renderer, surface), density, isOpaque(surface));
}

TexturePtr TextureCache::adopt(SDL_Texture* texture, float density, bool opaque) {
    int w = 0, h = 0;
    if (!texture) return nullptr;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    makeDrawable(texture);
    auto t = std::make_shared<Texture>(texture, w, h, density, m_alive);
    t->opaque = opaque;
    if (opaque) t->opaqueW = w, t->opaqueH = h;
    return t;
}

size_t TextureCache::liveCount() const {
    size_t n = 0;
    for (const auto& [k, e] : m_entries) n += e.texture.expired() ? 0 : 1;
    return n;
}

}  // namespace engine
