// A renderer drawing into a picture of its own, for the tests that compare what SDL's software
// renderer and an OpenGL one put on screen.
#pragma once

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/RenderContext.h"

namespace enginetest {

// The OpenGL driver keeps a few allocations for the life of the process; unloaded when video
// stops, they would be reported as leaks of an unknown library. Kept loaded, the leak checker
// names the driver, and its suppressions can say so.
inline void keepGraphicsDriverLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> seen;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") == std::string::npos || !seen.insert(path).second) continue;
        for (const char* part : {"mesa", "gallium", "_dri", "EGL", "GLX", "LLVM", "glapi"})
            if (path.find(part) != std::string::npos) {
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                break;
            }
    }
}

// A test's own target derives from this and lets its textures go in its own destructor, which
// runs before the renderer that made them goes here.
class RenderTarget {
public:
    virtual ~RenderTarget() {
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    template <class T>
    static std::unique_ptr<T> software(int w, int h) {
        auto t = std::make_unique<T>();
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        t->renderer = SDL_CreateSoftwareRenderer(t->surface);
        return t;
    }
    // An OpenGL renderer of SDL's offscreen video driver, drawing into a texture; null where
    // the machine has none.
    template <class T>
    static std::unique_ptr<T> accelerated(int w, int h) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
        // The driver is read when video starts; the other tests keep their own.
        const char* before = std::getenv("SDL_VIDEODRIVER");
        const std::string kept = before ? before : "";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (before)
            setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        if (!started) return nullptr;
        auto t = std::make_unique<T>();
        t->ownsVideo = true;
        t->window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (!t->window) return nullptr;
        t->renderer = SDL_CreateRenderer(t->window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!t->renderer || SDL_GetRendererInfo(t->renderer, &info) != 0 ||
            (info.flags & SDL_RENDERER_SOFTWARE))
            return nullptr;
        t->canvas = SDL_CreateTexture(t->renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t->canvas) return nullptr;
        SDL_SetRenderTarget(t->renderer, t->canvas);
        keepGraphicsDriverLoaded();
        return t;
    }

    // The pixels of one w x h frame: the ground, then what `record` draws, replayed through a
    // RenderContext at a pixel a point. `counts` gets what was sent.
    std::vector<Uint32> frame(int w, int h, SDL_Color ground,
                              const std::function<void(engine::RenderContext&)>& record,
                              engine::RenderCounts* counts = nullptr, size_t* commands = nullptr) {
        SDL_SetRenderDrawColor(renderer, ground.r, ground.g, ground.b, ground.a);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        engine::RenderContext rc(renderer, 1, 0, 0);
        rc.setViewport(w, h);
        record(rc);
        if (commands) *commands = rc.list().commands.size();
        const engine::RenderCounts sent = rc.replay(w, h);
        if (counts) *counts = sent;
        std::vector<Uint32> out(size_t(w) * h);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
        return out;
    }

    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    bool ownsVideo = false;
};

}  // namespace enginetest
