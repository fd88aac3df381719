// The yardstick for the game's own cost in a real window: it opens the same window the game
// opens (same size, flags and renderer), clears it and presents 60 times a second, and nothing
// else. Run it beside the game under the present shim.
//     bare_window [--window WxH] [--seconds S] [--vsync-only] [--content]
// --vsync-only presents without sleeping: the rate then shows whether the driver blocks on
// vsync (60 a second) or not (as fast as it can).
// --content draws, every frame, what a busy Wink frame sends (a full-screen opaque picture, 24
// large and 430 small see-through ones moving, 100 small boxes: about 2.6 screens in 555 calls)
// and prints the median and 99th percentile of draw + present at the end, so the game's frame
// times can be set beside the driver's own for the same work.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {
// A w x h picture: opaque, or a soft disc fading to clear at its edge.
SDL_Texture* makePicture(SDL_Renderer* r, int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const double d = std::sqrt(dx * dx + dy * dy) * 2;
            const Uint32 a = opaque ? 255 : Uint32(255 * std::clamp(1.2 - d, 0.0, 1.0));
            px[y * s->pitch / 4 + x] =
                a << 24 | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 160;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Filtered as the game's pictures are.
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void drawContent(SDL_Renderer* r, SDL_Texture* ground, SDL_Texture* disc, int w, int h,
                 long frame) {
    SDL_RenderCopy(r, ground, nullptr, nullptr);
    auto place = [&](int i, int size, double speed) {
        const double t = frame * speed + i * 0.7;
        return SDL_Rect{int((0.5 + 0.45 * std::sin(t + i)) * (w - size)),
                        int((0.5 + 0.45 * std::cos(t * 1.3 + i * 2)) * (h - size)), size, size};
    };
    for (int i = 0; i < 24; ++i) {
        const SDL_Rect d = place(i, 116, 0.01);
        SDL_RenderCopy(r, disc, nullptr, &d);
    }
    for (int i = 0; i < 430; ++i) {
        const SDL_Rect d = place(i, 37, 0.03);
        SDL_SetTextureAlphaMod(disc, Uint8(128 + (i * 37 + frame) % 128));
        SDL_RenderCopy(r, disc, nullptr, &d);
    }
    SDL_SetTextureAlphaMod(disc, 255);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < 100; ++i) {
        const SDL_Rect d = place(i, 24, 0.0);
        SDL_SetRenderDrawColor(r, 40, 200, 90, 200);
        SDL_RenderFillRect(r, &d);
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}
}  // namespace

int main(int argc, char** argv) {
    int w = 640, h = 960;
    double seconds = 20;
    bool vsyncOnly = false, content = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--vsync-only")) vsyncOnly = true;
        if (!std::strcmp(argv[i], "--content")) content = true;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--window"))
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[++i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("Quivera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                       h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(
                  win, -1,
                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!r) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    int pw = w, ph = h;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    SDL_Texture* ground = content ? makePicture(r, pw, ph, true) : nullptr;
    SDL_Texture* disc = content ? makePicture(r, 64, 64, false) : nullptr;
    std::vector<double> times;
    long frames = 0;
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double, std::milli>(1000.0 / 60.0));
    auto start = clock::now(), next = start;
    bool running = true;
    while (running && clock::now() - start < std::chrono::duration<double>(seconds)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        const auto t0 = clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (content) drawContent(r, ground, disc, pw, ph, frames);
        SDL_RenderPresent(r);
        ++frames;
        // The first second is the window settling.
        if (clock::now() - start > std::chrono::seconds(1))
            times.push_back(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
        if (vsyncOnly) continue;
        next += frame;
        auto now = clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    if (content)
        std::printf("bare-window: %zu frames, draw + present median %.3f ms  p99 %.3f ms\n",
                    times.size(), percentile(times, 0.5), percentile(times, 0.99));
    if (ground) SDL_DestroyTexture(ground);
    if (disc) SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
