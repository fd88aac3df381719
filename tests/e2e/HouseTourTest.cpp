// Pictures of the house, the character card and the end-of-edition popups on both screen shapes,
// written into the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Game.h"
#include "Journeys.h"
#include "engine/scene/SceneManager.h"
#include "managers/AvatarManager.h"
#include "screens/CharacterScene.h"
#include "screens/GameOverScene.h"
#include "screens/MainScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

constexpr int64_t VIRTUAL_DAY = 8640;

std::filesystem::path shotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// Every guest's figure and face in the documents folder, as the creator and team screens write.
void writePictures(Game& game) {
    engine::Display& d = game.display();
    auto save = [&](const AvatarPtr& a, bool isPlayer) {
        d.stage().insert(a);
        a->save(isPlayer);
        a->removeSelf();
    };
    AvatarPtr player = game.avatars().createAvatar(std::nullopt, "F");
    player->randomize(game.random());
    save(player, true);
    for (const Opponent& o : game.store().getOpponents())
        save(game.avatars().createAvatar(o.name, o.sex), false);
}

struct Shape {
    int width, height;
    const char* suffix;
};
// CTest lists the shape by its size rather than its bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class HouseTour : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.seed = 7;
        o.desktopAlert = desktopAlert();
        m_g = std::make_unique<GameHarness>(o);
        startEdition(game(), "Giulia", "F");
        writePictures(game());
        // The tutorial has its own pictures; these show the screen itself.
        game().store().addHelpShown("MainScene");
    }
    virtual bool desktopAlert() const { return false; }
    Game& game() { return m_g->game(); }
    GameHarness& g() { return *m_g; }
    void shot(const std::string& name) {
        const auto file = shotDir() / (name + "_" + GetParam().suffix + ".png");
        ASSERT_TRUE(g().harness().screenshot(file)) << file;
    }
    void enterHouse() {
        game().scenes().gotoScene("MainScene");
        g().settle();
    }
    MainScene* house() { return dynamic_cast<MainScene*>(game().scenes().getScene("MainScene")); }
    // Days pass with the game open: the house is left for the start screen and entered again.
    // The player keeps playing, so the statistics stay up.
    void liveDays(int days) {
        game().store().setPopolarita(100);
        game().store().setFascino(100);
        game().store().setSimpatia(100);
        game().scenes().gotoScene("StartScene");
        g().settle();
        g().harness().wallClock().advance(days * VIRTUAL_DAY);
        enterHouse();
        while (g().alert().isShowing()) g().alert().press(1);
        if (game().scenes().overlayName() == sceneName(SceneId::Alert))
            game().scenes().hideOverlay();
        g().settle();
    }

    std::unique_ptr<GameHarness> m_g;
};

TEST_P(HouseTour, HouseDiaryAndCards) {
    game().application().unreadDiaryEvents = 3;
    enterHouse();
    ASSERT_NE(house(), nullptr);
    shot("house_day1");
    // A finger down on a tile, then on a diary row: their pressed look.
    auto pressOn = [&](engine::DisplayObject* obj, const std::string& name) {
        ASSERT_NE(obj, nullptr);
        const engine::Bounds b = obj->contentBounds();
        g().harness().touch(engine::TouchPhase::Began, (b.xMin + b.xMax) / 2,
                            (b.yMin + b.yMax) / 2);
        shot(name);
        g().harness().stage().cancelAllTouches();
    };
    pressOn(house()->tiles()[1].get(), "house_tile_pressed");

    house()->toggleDiary();
    g().settle();
    shot("house_diary_day1");
    pressOn(house()->diaryList()->getRowAtIndex(1), "house_diary_row_pressed");
    house()->toggleDiary();
    g().settle();

    // Late in the edition: a few days at a time, so housemates act, are nominated and leave.
    for (int i = 0; i < 26; ++i) liveDays(2);
    ASSERT_FALSE(game().store().checkUserEliminated());
    shot("house_late");
    // The far end of the strip, where the eliminated housemates are.
    house()->guestStrip()->scrollToPosition(-(10 + MainScene::TILE_STEP * 20 - 320), 0, 0, nullptr);
    g().settle();
    shot("house_late_strip_scrolled");
    house()->toggleDiary();
    g().settle();
    shot("house_late_diary");
    house()->toggleDiary();
    g().settle();

    // A housemate's card, then the player's own.
    const auto& chart = house()->chart();
    int housemate = 0;
    for (size_t i = 0; i < chart.size(); ++i)
        if (!chart[i].entry.isPlayer && chart[i].entry.active) housemate = int(i) + 1;
    ASSERT_GT(housemate, 0);
    CharacterArgs args{.team = chart, .index = 1};
    game().navigator().go(args);
    g().settle();
    shot("character_leader");

    int eliminated = 0;
    for (size_t i = 0; i < chart.size(); ++i)
        if (!chart[i].entry.active) eliminated = int(i) + 1;
    if (eliminated) {
        args.index = eliminated;
        game().scenes().gotoScene("MainScene");
        g().settle();
        game().navigator().go(args);
        g().settle();
        shot("character_eliminated");
    }

    game().store().setUserNominated();
    game().scenes().gotoScene("MainScene");
    g().settle();
    while (g().alert().isShowing()) g().alert().press(1);
    if (game().scenes().overlayName() == sceneName(SceneId::Alert)) {
        shot("house_nomination_notice");
        game().scenes().hideOverlay();
    }
    g().settle();
    shot("house_nominated");
    tapNamed(g(), "playerFigure");
    g().settle();
    shot("character_player_nominated");
}

// The window changes shape with the house, the card and the end of the edition on screen: each
// is laid out again for the new shape (560 x 1000, then back to the shape it was opened at).
TEST_P(HouseTour, ScreensAfterAResize) {
    const Shape shape = GetParam();
    auto resizedShot = [&](const std::string& name) {
        g().harness().resize(560, 1000);
        g().settle();
        shot(name + "_resized_to_560x1000_from");
        g().harness().resize(shape.width, shape.height);
        g().settle();
        shot(name + "_resized");
    };
    game().application().unreadDiaryEvents = 2;
    enterHouse();
    resizedShot("house");

    game().navigator().go(CharacterArgs{.team = house()->chart(), .index = 1});
    g().settle();
    resizedShot("character");

    enterHouse();
    game().store().setUserEliminated();
    game().scenes().showOverlay("GameOverScene", {.isModal = true});
    g().settle();
    resizedShot("gameover");
}

TEST_P(HouseTour, EndOfEditionPopups) {
    enterHouse();
    // The last day, with its three-digit day in the box.
    game().scenes().gotoScene("StartScene");
    g().settle();
    g().harness().wallClock().set(game().store().getStartGameTime() + 99 * VIRTUAL_DAY);
    enterHouse();
    while (g().alert().isShowing()) g().alert().press(1);
    if (game().scenes().overlayName() == sceneName(SceneId::Alert)) game().scenes().hideOverlay();
    g().settle();
    shot("house_day100");

    game().store().increaseTotalMinigameScore(12000);

    game().store().setUserEliminated();
    game().scenes().showOverlay("GameOverScene", {.isModal = true});
    g().settle();
    shot("gameover_eliminated");
    game().scenes().hideOverlay();
    g().settle();

    game().store().resetUserEliminated();
    game().store().setPopolarita(100);
    game().store().setFascino(100);
    game().store().setSimpatia(100);
    game().scenes().purgeScene("GameOverScene");
    game().scenes().showOverlay("GameOverScene", {.isModal = true});
    g().settle(700);
    shot("gameover_won_counting");
    g().settle(1300);
    shot("gameover_won");
    game().scenes().hideOverlay();
    g().settle();

    game().store().setPopolarita(0);
    game().store().setFascino(0);
    game().store().setSimpatia(0);
    game().scenes().purgeScene("GameOverScene");
    game().scenes().showOverlay("GameOverScene", {.isModal = true});
    g().settle();
    shot("gameover_lost");
}

// The device's own alert drawn on screen, as a player meets the elimination.
class HouseTourWithAlert : public HouseTour {
protected:
    bool desktopAlert() const override { return true; }
};

TEST_P(HouseTourWithAlert, EliminationAlertThenChePeccato) {
    enterHouse();
    game().store().setUserNominated();
    game().store().setUserEliminated();
    game().scenes().gotoScene("StartScene");
    g().settle();
    enterHouse();
    ASSERT_TRUE(game().alert().isShowing());
    shot("house_elimination_alert");
    engine::DisplayObject* ok = nullptr;
    for (engine::DisplayObject* o : g().harness().findAll("OK"))
        if (engine::testing::Harness::isShown(o)) ok = o;
    if (!ok) ok = g().findText("OK");
    ASSERT_NE(ok, nullptr);
    engine::Bounds b = ok->contentBounds();
    g().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g().settle();
    ASSERT_EQ(game().scenes().overlayName(), "GameOverScene");
    shot("house_elimination_gameover");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HouseTourWithAlert,
                         ::testing::Values(Shape{640, 960, "640x960"},
                                           Shape{750, 1334, "750x1334"}),
                         [](const auto& info) { return std::string(info.param.suffix); });

INSTANTIATE_TEST_SUITE_P(Shapes, HouseTour,
                         ::testing::Values(Shape{640, 960, "640x960"},
                                           Shape{750, 1334, "750x1334"}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace quivera::testing
