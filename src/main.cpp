// Quivera on the desktop: a portrait window, the mouse as a finger, Escape as the back key.
#include <cstdio>

#include "Game.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<engine::AppOptions> options = engine::AppOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "quivera: %s\n%s\n", error.c_str(),
                     engine::AppOptions::usage().c_str());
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
