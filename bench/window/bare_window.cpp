// The yardstick for the game's own cost in a real window: it opens the same window the game
// opens (same size, flags and renderer), clears it and presents 60 times a second, and nothing
// else. Run it beside the game under the present shim.
//     bare_window [--window WxH] [--seconds S] [--vsync-only]
// --vsync-only presents without sleeping: the rate then shows whether the driver blocks on
// vsync (60 a second) or not (as fast as it can).
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    int w = 640, h = 960;
    double seconds = 20;
    bool vsyncOnly = false;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--vsync-only")) vsyncOnly = true;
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
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double, std::milli>(1000.0 / 60.0));
    auto start = clock::now(), next = start;
    bool running = true;
    while (running && clock::now() - start < std::chrono::duration<double>(seconds)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (vsyncOnly) continue;
        next += frame;
        auto now = clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
