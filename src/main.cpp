// Quivera on the desktop: a portrait window, the mouse as a finger, Escape as the back key.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Game.h"

int main(int argc, char** argv) {
    // Whatever the game writes in its data folder is the player's alone.
    ::umask(077);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("usage: quivera [options]\n%s\n", engine::AppOptions::usage().c_str());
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
    engine::App app(*options);
    int status;
    {
        quivera::Game game(app);
        game.start();
        status = app.run();
    }
    return status;
}
