// A minigame or a screen in a real window, run by the game's own loop (so --frame-stats and the
// present shim see what a player's window does), driven to a heavy moment that a finger cannot
// make on purpose. The figures cover the stretch from the moment below, for --frame-stats SECONDS.
//     minigame_window GAME|SCREEN [LEVEL] [game options...]
//   fashion  plays itself (a matching token at every request); measured from level 14 on, the
//            heap at about 51 tokens with the new ones falling on it
//   wink     every cell winks and is tapped at once, once a second (LEVEL 30: 25 cells)
//   dinner   the board as it plays (LEVEL 5: two belts, three customers), no input
//   chat     the conversation as it plays, no input
//   house         the house idle, its arrival notice closed (house-notice: with it up)
//   coinstore     the coin store over the house, idle (energystore: the energy store)
//   start         the start screen of a fresh install, idle between its animations
// A screen is measured from 3 seconds after it was asked for, when its fades are over.
// A fresh edition with every housemate's pictures is made in a temporary data folder unless
// --data-dir is given. QUIVERA_WINDOW_DUMP=1 prints, 3 seconds into the measure, the frame's
// calls by texture (0: boxes and plain shapes) with the pixels each group covers. A trip to the
// background that the window manager makes late (a loaded machine) raises the host's quit question;
// it is answered "No" with the Enter key, as a player would, so the measure never runs on a held
// game.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../BenchEdition.h"
#include "Game.h"
#include "engine/app/App.h"
#include "engine/scene/SceneManager.h"
#include "managers/AvatarManager.h"
#include "managers/GameManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/TimeManager.h"
#include "minigames/FashionGame.h"
#include "minigames/WinkGame.h"
#include "minigames/WinkLevels.h"
#include "minigames/WinkLib.h"
#include "platform/alert/NativeAlert.h"
#include "screens/MinigameScene.h"
#include "ui/common.h"

namespace {

namespace fs = std::filesystem;

struct Plan {
    int level;         // the board the play starts on
    int measureLevel;  // the figures start when play runs on this level or a later one
};

const std::map<std::string, Plan> PLANS = {
    {"fashion", {1, 14}}, {"wink", {30, 30}}, {"dinner", {5, 5}}, {"chat", {1, 1}}};
const std::vector<std::string> SCREENS = {"house", "house-notice", "coinstore", "energystore",
                                          "start"};
constexpr uint64_t SCREEN_SETTLE_MS = 3000;

bool isScreen(const std::string& name) {
    return std::find(SCREENS.begin(), SCREENS.end(), name) != SCREENS.end();
}

// Takes the game to a screen: the house after the window's first events, its notice closed as a
// player closes it, then the store asked for; the figures start once everything has settled.
void goToScreen(engine::App& app, quivera::Game& game, const std::string& screen, double seconds) {
    if (screen == "start") {
        app.timers().after(SCREEN_SETTLE_MS, [&app, seconds] { app.restartFrameStats(seconds); });
        return;
    }
    app.timers().after(1000, [&game] { game.navigator().go(quivera::SceneId::Main); });
    app.timers().after(2500, [&game, screen] {
        if (screen != "house-notice" && !game.scenes().overlayName().empty())
            game.navigator().hide();
    });
    app.timers().after(3500, [&game, screen] {
        if (screen == "coinstore") quivera::common::coinsAction(game.navigator());
        if (screen == "energystore") quivera::common::energyAction(game.navigator());
    });
    app.timers().after(3500 + SCREEN_SETTLE_MS, [&app, &game, screen, seconds] {
        const bool notice = game.scenes().overlayName() == "AlertScene";
        if ((screen == "house-notice") != notice)
            std::fprintf(stderr, "minigame_window: the house %s its notice\n",
                         notice ? "still shows" : "lacks");
        app.restartFrameStats(seconds);
    });
}

// An edition under way, the tutorials seen and every picture saved, as after a real start.
void prepare(quivera::Game& game, const std::string& gamename) {
    quivera::bench::startEditionWithPictures(game, {"MainScene", "ActivitiesScene", gamename});
}

// One step of the driver, every update.
void drive(quivera::Minigame& m, const std::string& gamename, uint64_t frame) {
    if (m.status() != quivera::MinigameStatus::Running) return;
    if (gamename == "fashion") {
        auto& f = static_cast<quivera::FashionGame&>(m);
        if (!f.request()) return;
        for (const auto& t : f.heap())
            if (quivera::FashionGame::matches(*t, *f.request())) {
                f.tapToken(t);
                break;
            }
    } else if (gamename == "wink" && frame % 60 == 0) {
        auto& w = static_cast<quivera::WinkGame&>(m);
        for (quivera::WinkLib::Cell* c : w.cells()) {
            c->setSymbol(quivera::WinkLevels::WINK);
            w.onCellTap(*c);
        }
    }
}

// Presses and lets go of Enter: the alert's preferred button, the quit question's "No".
void pressEnter() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

void dump(engine::Display& d) {
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    std::map<uint64_t, std::pair<int, double>> byTexture;
    for (const auto& c : d.shownList().commands) {
        const double share = double(c.bounds.w) * c.bounds.h / screen;
        if (share > 0.3)
            std::printf("  large: texture %llu, %.2f screens at %.0f,%.0f, colour %d %d %d %d%s\n",
                        (unsigned long long)c.textureId, share, c.bounds.x, c.bounds.y, c.color.r,
                        c.color.g, c.color.b, c.color.a, c.opaque ? ", opaque" : "");
        auto& [n, area] = byTexture[c.textureId];
        ++n;
        area += double(c.bounds.w) * c.bounds.h / screen;
    }
    const auto& counts = d.lastCounts();
    std::printf("frame: %d calls recorded, %d sent, %.2f screens sent\n", counts.commands,
                counts.drawCalls, counts.pixels / screen);
    for (const auto& [id, v] : byTexture)
        std::printf("  texture %llu: %d calls, %.2f screens\n", (unsigned long long)id, v.first,
                    v.second);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (!PLANS.count(argv[1]) && !isScreen(argv[1]))) {
        std::fprintf(stderr,
                     "usage: minigame_window fashion|wink|dinner|chat|house|house-notice|"
                     "coinstore|energystore|start [LEVEL] [options]\n%s\n",
                     engine::AppOptions::usage().c_str());
        return 2;
    }
    const std::string gamename = argv[1];
    const bool screen = isScreen(gamename);
    Plan plan = screen ? Plan{1, 1} : PLANS.at(gamename);
    int first = 2;
    if (argc > 2 && std::atoi(argv[2]) > 0)
        plan.level = plan.measureLevel = std::atoi(argv[2]), first = 3;
    std::vector<std::string> args{argv[0]};
    bool ownData = true;
    double seconds = 0;  // of the measure, which starts at the heavy moment
    for (int i = first; i < argc; ++i) {
        args.emplace_back(argv[i]);
        if (args.back() == "--data-dir") ownData = false;
        if (args.back() == "--frame-stats" && i + 1 < argc && std::atof(argv[i + 1]) > 0) {
            seconds = std::atof(argv[++i]);
            args.emplace_back("1000000");  // no end before that moment
        }
    }
    fs::path dir;
    if (ownData) {
        dir = fs::temp_directory_path() / ("quivera-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        args.insert(args.end(), {"--data-dir", dir.string()});
    }
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    std::string error;
    auto options = engine::AppOptions::parse(int(cargs.size()), cargs.data(), &error);
    if (!options) {
        std::fprintf(stderr, "minigame_window: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    {
        engine::App app(*options);
        quivera::Game game(app);
        game.start();
        if (screen) {
            if (gamename != "start") prepare(game, gamename);
            goToScreen(app, game, gamename, seconds);
            const bool dumping = std::getenv("QUIVERA_WINDOW_DUMP") != nullptr;
            app.timers().after(3500 + SCREEN_SETTLE_MS + 3000, [&game, dumping] {
                if (dumping) dump(game.display());
            });
            status = app.run();
        } else {
            prepare(game, gamename);
            const quivera::MinigameRecord* record = game.rules().minigameByName(gamename);
            // The window's first events (shown, exposed) come in the first frames: the host enters
            // after them, or it would take them for a trip to the background.
            app.timers().after(1000, [&game, record, &plan] {
                game.navigator().go(quivera::MinigameArgs{.record = *record, .level = plan.level});
            });
            bool measuring = false;
            uint64_t frame = 0, measured = 0;
            const bool dumping = std::getenv("QUIVERA_WINDOW_DUMP") != nullptr;
            app.enterFrame().add([&](const engine::FrameEvent&) {
                auto* host = dynamic_cast<quivera::MinigameScene*>(
                    game.scenes().getScene(quivera::sceneName(quivera::SceneId::Minigame)));
                quivera::Minigame* m = host ? host->minigame() : nullptr;
                if (!m) return;
                if (game.alert().isShowing() && frame % 30 == 0) pressEnter();
                // Play has begun: past the start, in the game's own phases (Chat talks and
                // listens).
                const quivera::MinigameStatus st = m->status();
                const bool playing = st != quivera::MinigameStatus::Initialised &&
                                     st != quivera::MinigameStatus::Paused &&
                                     st != quivera::MinigameStatus::Over;
                if (!measuring && playing && m->levelId() >= plan.measureLevel) {
                    measuring = true;
                    app.restartFrameStats(seconds);
                }
                drive(*m, gamename, frame++);
                if (measuring && ++measured == 180 && dumping) dump(game.display());
            });
            status = app.run();
        }
    }
    if (ownData) fs::remove_all(dir);
    return status;
}
