// Small pictures and folders made on the fly for the engine's tests.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace enginetest {

// A fresh folder under the temporary folder, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static std::atomic<int> n{0};
        path = std::filesystem::temp_directory_path() /
               ("quivera-engine-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A solid w x h PNG.
inline void writePng(const std::filesystem::path& file, int w, int h, Uint8 r = 255, Uint8 g = 255,
                     Uint8 b = 255, Uint8 a = 255) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// A w x h picture whose pixel at (x, y) is colour(x, y); the caller frees it.
inline SDL_Surface* surfaceOf(int w, int h, const std::function<SDL_Color(int x, int y)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = colour(x, y);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    return s;
}

// A w x h PNG whose pixel at (x, y) is colour(x, y).
inline void writePng(const std::filesystem::path& file, int w, int h,
                     const std::function<SDL_Color(int x, int y)>& colour) {
    SDL_Surface* s = surfaceOf(w, h, colour);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

struct PngInfo {
    int width = 0, height = 0;
    SDL_Color at{0, 0, 0, 0};
};

// The size of a PNG and the colour of one of its pixels.
inline PngInfo readPng(const std::filesystem::path& file, int px = 0, int py = 0) {
    PngInfo info;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return info;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    info.width = c->w, info.height = c->h;
    if (px < c->w && py < c->h) {
        Uint32 v = static_cast<Uint32*>(c->pixels)[py * (c->pitch / 4) + px];
        SDL_GetRGBA(v, c->format, &info.at.r, &info.at.g, &info.at.b, &info.at.a);
    }
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return info;
}

}  // namespace enginetest
