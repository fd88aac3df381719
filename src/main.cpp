// Quivera on the desktop: a portrait window, the mouse as a finger, Escape as the back key.
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>

#include "Game.h"
#include "platform/window/WindowMemory.h"

#ifndef QUIVERA_VERSION
#define QUIVERA_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    // Whatever the game writes in its data folder is the player's alone.
    ::umask(077);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("usage: quivera [options]\n%s\n", engine::AppOptions::usage().c_str());
            return 0;
        }
        if (std::string(argv[i]) == "--version") {
            std::printf("quivera %s\n", QUIVERA_VERSION);
            return 0;
        }
    }
    std::string error;
    std::optional<engine::AppOptions> options = engine::AppOptions::parse(argc, argv, &error);
    if (!options) {
        // The message already ends with the list of options.
        std::fprintf(stderr, "quivera: %s\n", error.c_str());
        return 2;
    }
    // A size or full screen asked for on the command line wins over the last run's window.
    bool windowAsked = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--window" || std::string(argv[i]) == "--fullscreen")
            windowAsked = true;
    options->firstPictures = quivera::Game::firstPictures();
    options->openAudioEarly = true;
    engine::App app(*options);
    std::optional<quivera::WindowMemory> window;
    if (!options->headless) {
        window.emplace(app, app.device().documentsDirectory() / quivera::WindowMemory::FILE_NAME);
        if (!windowAsked) window->restore();
    }
    int status;
    {
        quivera::Game game(app);
        game.start();
        status = app.run();
    }
    if (window) window->save();
    return status;
}
