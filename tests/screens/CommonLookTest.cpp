// Pictures of the shared elements for people to look at: the top bar, statistic buttons, tiles of
// every kind, a led bar and the help canvas; the popups; the end-of-edition popups; the minigame
// help and a tutorial step. Written to <build>/screenshots/common_*.png.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "engine/scene/SceneManager.h"
#include "managers/HelpManager.h"
#include "support/GameHarness.h"
#include "ui/common.h"

using namespace quivera;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;
namespace fs = std::filesystem;

namespace {

// The bar on the game's own services.
TopBarPtr createTopBar(Game& game) {
    return common::createTopBar(game.kit(),
                                {game.app().timers(), game.app().tweens(), game.app().enterFrame(),
                                 game.store(), game.time(), game.navigator()});
}

fs::path shotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    // Without the variable the pictures go to the system's temporary directory.
    fs::path dir = fs::path(build ? build : fs::temp_directory_path().string()) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// A stand-in picture: a round face or a standing figure in a flat colour.
void writeFigure(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // At 32 bits a pixel the rows have no padding, which the index y * w + x below relies on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Zero is fully transparent, so whatever is neither head nor body stays clear.
    SDL_FillRect(s, nullptr, 0);
    auto* px = static_cast<Uint32*>(s->pixels);
    // All measures follow the width. At 205 wide the head's centre is at x 102.5, y 92.25 with a
    // radius of 65.6, and the body starts at about y 145. The height only decides how far down the
    // body runs.
    const float cx = w / 2.f, headY = w * 0.45f, radius = w * 0.32f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = x - cx, dy = y - headY;
            const bool head = dx * dx + dy * dy < radius * radius;
            // The body starts 0.8 of a radius below the head's centre, so the two overlap; the
            // head is tested first and therefore stays in front.
            const bool body = y > headY + radius * 0.8f && std::abs(dx) < w * 0.36f;
            if (head)
                px[y * w + x] = SDL_MapRGBA(s->format, 250, 214, 180, 255);
            else if (body)
                px[y * w + x] = SDL_MapRGBA(s->format, r, g, b, 255);
        }
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class CommonLook : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // The harness comes first because its device names the documents directory for the pictures
    // and its display makes the layer. Pictures are written for the avatar, Marco and Sara alone,
    // so the house view also has guests for whom no picture is written here.
    void SetUp() override {
        GameHarnessOptions o;
        o.width = GetParam().first, o.height = GetParam().second;
        h = std::make_unique<GameHarness>(o);
        h->settle();
        const fs::path docs = h->game().device().documentsDirectory();
        writeFigure(docs / "avatar_face.png", 64, 64, 39, 225, 255);
        writeFigure(docs / "Marco_face.png", 64, 64, 230, 120, 60);
        writeFigure(docs / "Sara_face.png", 64, 64, 90, 120, 240);
        writeFigure(docs / "avatar.png", 205, 333, 39, 225, 255);
        writeFigure(docs / "Marco.png", 205, 333, 230, 120, 60);
        // A screen of its own above the start screen, on the studio's night blue.
        layer = game().display().newGroup();
        engine::Display& d = game().display();
        // Four points larger than the visible area each way, so it still covers the edges on the
        // taller window.
        auto bg = d.newRect(layer.get(), 160, 240, d.actualContentWidth() + 4,
                            d.actualContentHeight() + 4);
        bg->setFillColor(0.08f, 0.04f, 0.16f);
    }
    // Takes the layer off while the harness is still alive. A test that removes it earlier has to
    // put it back.
    void TearDown() override { layer->removeSelf(); }
    Game& game() { return h->game(); }
    std::string size() const {
        return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
    void shoot(const std::string& name) {
        const fs::path file = shotDir() / ("common_" + name + "_" + size() + ".png");
        ASSERT_TRUE(h->harness().screenshot(file));
        EXPECT_GT(fs::file_size(file), 1000u);
    }

    // Declared before the layer and so destroyed after it: the group goes while the game whose
    // display made it still exists.
    std::unique_ptr<GameHarness> h;
    engine::GroupPtr layer;
};

// The house's shared pieces as the house lays them out.
void buildHouse(Game& game, engine::Group* into, int64_t coins = 10999) {
    // Energy and coins are set before the bar is made, so it starts out with them.
    game.store().setEnergy(300);
    game.store().setCoins(coins);
    TopBarPtr bar = createTopBar(game);
    into->insert(bar);
    // A fixed text, so the picture does not depend on the clock.
    bar->timerLabel->setText("in 29:59");

    const char* axes[] = {"popolarita", "fascino", "simpatia"};
    const int values[] = {80, 55, 30};
    for (int k = 0; k < 3; ++k) {
        AxisDisplayPtr b = common::createAxisDisplay(game.kit(), axes[k], values[k], [] {});
        // The three buttons stand at y 110, 173 and 236.
        b->x = 82, b->y = 110 + 63 * k;
        into->insert(b);
        if (k == 1) b->frame->setFillColor(AxisDisplay::PRESS_TINT);  // one shown pressed
    }

    // The mix covers long and short names, values from 0 to 100, one- and two-digit last numbers
    // and one guest without that number. The loop below counts to 8, so a guest added here needs a
    // new bound there.
    const GuestRecord guests[] = {
        {"Giulia", true, 80, true, false, 1}, {"Marco", false, 60, true, true, 2},
        {"Sara", false, 45, true, false, 3},  {"Massimiliano", false, 30, true, false, 12},
        {"Ugo", false, 20, false, false, 19}, {"Leo", false, 50, true, false, std::nullopt},
        {"Anna", false, 100, true, false, 4}, {"Bea", false, 0, true, true, 20},
    };
    for (int i = 0; i < 8; ++i) {
        GuestTilePtr t = common::createGuestRenderer(game.kit(), game.random(), game.avatars(),
                                                     guests[i], 74, 106);
        // Four columns at x 42, 118, 194 and 270, which leaves 2 points between tiles 74 wide.
        // Guest i = 5 lands in column 1 of the second row, at x 118, y 412.
        t->x = 5 + 37 + 76 * (i % 4);
        t->y = 300 + 112 * (i / 4);
        into->insert(t);
    }
}

TEST_P(CommonLook, HouseElements) {
    buildHouse(game(), layer.get());
    shoot("house");
}

TEST_P(CommonLook, LedBarAndHelpCanvas) {
    int row = 0;
    // Width, height and lit fraction, from an empty bar to a full one. The bars stand 50 points
    // apart, at y 40, 90, 140 and 190.
    for (auto [w, hgt, f] : {std::tuple{52.f, 12.f, 0.6}, std::tuple{52.f, 13.f, 0.0},
                             std::tuple{196.f, 36.f, 1.0}, std::tuple{220.f, 26.f, 0.45}}) {
        LedBarPtr bar = common::createLedBar(w, hgt, f);
        bar->x = 20, bar->y = 40 + 50 * row++;
        layer->insert(bar);
    }
    HelpCanvasPtr help = common::displayHelp(
        game().kit(),
        "Sei pronto per entrare nella casa del Quivera?\nCrea subito il tuo personaggio!", 58);
    layer->insert(help);
    shoot("ledbars_help");
}

TEST_P(CommonLook, Popups) {
    auto none = [] {};
    // The three popups differ in which callbacks they get and in whether they have a text; the
    // alert's first callback is empty.
    PopupPtr ok = common::createPopup(game().kit(), "Ricarica energia",
                                      "Ricarica subito la tua energia portandola di nuovo a 5 per "
                                      "50 VUZavud.",
                                      60, none, none, none);
    // Starts 10 points below the visible top, which moves with the window's shape. Each later
    // popup starts 40 points below the end of the one before, using the height it really got.
    ok->x = 160, ok->y = game().display().screenOriginY() + 10;
    layer->insert(ok);
    PopupPtr credits = common::createPopup(game().kit(), "Credits", std::nullopt, 40, none, none);
    credits->x = 160, credits->y = ok->y + ok->height + 40;
    layer->insert(credits);
    PopupPtr alert = common::createPopup(game().kit(), "Sei nominato!",
                                         "Gli altri concorrenti ti hanno superato.\nRisali subito!",
                                         70, {}, none);
    alert->x = 160, alert->y = credits->y + credits->height + 40;
    layer->insert(alert);
    shoot("popups");
}

TEST_P(CommonLook, EndingPopups) {
    EndingPopupPtr won =
        common::createEndingPopup(game().kit(), game().avatars(), 12480, "Giulia", true, [] {});
    won->x = 160, won->y = 40;
    layer->insert(won);
    shoot("ending_won");
    // Without this the second popup would be drawn over the first, as both use the same place.
    won->removeSelf();
    EndingPopupPtr lost =
        common::createEndingPopup(game().kit(), game().avatars(), 3150, "Marco", false, [] {});
    lost->x = 160, lost->y = 40;
    layer->insert(lost);
    shoot("ending_lost");
}

TEST_P(CommonLook, MinigameHelpAndTutorial) {
    // The backdrop would otherwise cover what is under test. The fixture's pointer keeps the
    // group, so it can be inserted again at the end.
    layer->removeSelf();
    game().navigator().show(
        HelpArgs{.text = game().strings().text("memory"), .gamename = "memory"});
    h->settle();
    shoot("minigame_help");
    game().scenes().hideOverlay();
    h->settle();

    // Puts an empty scene under the house's name before going there, so the tutorial runs over the
    // fixed pieces from buildHouse and nothing else.
    game().scenes().registerScene("MainScene", [] { return std::make_unique<engine::Scene>(); });
    game().scenes().gotoScene("MainScene");
    h->settle();
    buildHouse(game(), &game().scenes().currentScene()->view(), 1234567);
    game().help()->showOverlay();
    // Six pictures need five taps: showOverlay brings up the first step, and a tap in the middle
    // of the canvas leads to each later one.
    for (int step = 1; step <= 6; ++step) {
        if (step > 1) h->tap(160, 240);
        h->settle(300);
        shoot("tutorial_house_" + std::to_string(step));
    }
    game().display().stage().insert(layer);  // TearDown takes it off again
}

INSTANTIATE_TEST_SUITE_P(Screens, CommonLook,
                         ::testing::Values(std::pair{640, 960}, std::pair{750, 1334}),
                         [](const auto& info) {
                             // Gives names such as "640x960". GoogleTest accepts letters, digits
                             // and underscores here, and each name must be unique.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
