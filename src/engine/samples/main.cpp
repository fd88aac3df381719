// The engine's sample program: the sample scene in a window (or headless), with the app's usual
// options, e.g. --frame-stats 10 to measure frame times.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/samples/SampleScene.h"
#include "engine/scene/SceneManager.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    options->title = "Quivera engine sample";
    engine::App app(*options);
    app.scenes().registerScene<engine::samples::SampleScene>("SampleScene");
    app.scenes().gotoScene("SampleScene");
    return app.run();
}
