// The team screen: the team stored on arrival, the pictures built one at a time behind the
// spinner, the strip and the card, and the two ways out.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Game.h"
#include "engine/input/InputEvents.h"
#include "screens/AvatarCreatorScreen.h"
#include "screens/TeamScene.h"
#include "support/GameHarness.h"

using namespace quivera;
using quivera::testing::GameHarness;
namespace fs = std::filesystem;

namespace {

// Follows the team screen from arrival, through the timed making of the housemates' pictures, to
// browsing and its two exits. Tests call open first, which names the player and enters the scene,
// and those that need the finished team then call build. Time moves only as the harness advances
// it, so each stage can be caught at a chosen millisecond. Progress is judged by the screen's
// state and by the picture files in the documents folder. The scene pointer is borrowed from the
// scene manager and must not be used once the scene is gone.
class TeamSceneTest : public ::testing::Test {
protected:
    // The player is renamed before the scene is entered, because the team is drawn up on arrival
    // and must avoid that name. The 20 ms run here count towards the build's timing in the tests.
    void open(const std::string& name = "Aldo", const std::string& gender = "M") {
        h.game().store().renameCurrentUser(name, gender);
        h.game().scenes().gotoScene("TeamScene");
        h.advance(20);
        team = dynamic_cast<TeamScene*>(h.game().scenes().getScene("TeamScene"));
        ASSERT_NE(team, nullptr);
    }
    // Runs the building sequence to its end.
    void build() {
        // Up to 60 x 500 ms = 30 s, about twice what the build needs, so a stuck build fails the
        // check below and does not loop for ever.
        for (int i = 0; i < 60 && !team->isBrowsing(); ++i) h.advance(500);
        ASSERT_TRUE(team->isBrowsing());
    }
    fs::path docs() { return h.game().device().documentsDirectory(); }
    // Housemate pictures in the documents folder (the player's own pair aside).
    std::set<std::string> pictures() {
        std::set<std::string> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        for (const auto& e : fs::directory_iterator(docs()))
            if (e.path().extension() == ".png" && e.path().stem().string().rfind("avatar", 0) != 0)
                out.insert(e.path().filename().string());
        return out;
    }
    void tapObject(engine::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        auto b = o->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        h.advance(50);
    }

    GameHarness h;
    TeamScene* team = nullptr;
};

}  // namespace

TEST_F(TeamSceneTest, ArrivingStoresNineteenHousematesNoneNamedLikeThePlayer) {
    open("Aldo", "M");
    auto stored = h.game().store().getOpponents();
    ASSERT_EQ(stored.size(), 19u);
    ASSERT_EQ(team->team().size(), 19u);
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NE(stored[i].name, "Aldo");
        EXPECT_TRUE(stored[i].active);
        EXPECT_EQ(stored[i].nominated, 0);
    }
    // A set drops duplicates, so 19 entries prove that all 19 names differ.
    std::set<std::string> names;
    for (const auto& m : team->team()) names.insert(m.name);
    EXPECT_EQ(names.size(), 19u);
}

TEST_F(TeamSceneTest, BuildsOneFigureAtATimeThenEnablesProsegui) {
    open();
    EXPECT_TRUE(team->isBuilding());
    EXPECT_FALSE(team->continueButton()->isEnabled());
    EXPECT_FLOAT_EQ(team->continueButton()->alpha, 0.5f);
    int most = 0;
    // The limit is 19 x 700 / 50 + 40 = 306 steps of 50 ms, or 15.3 s, against a build of 13.8 s.
    // A figure stays up for 200 ms, so steps of 50 cannot miss one.
    for (int step = 0; step < 19 * 700 / 50 + 40 && !team->isBrowsing(); ++step) {
        h.advance(50);
        int shown = int(h.harness().findAll("figureUnderConstruction").size());
        most = std::max(most, shown);
        if (!team->isBrowsing()) {
            EXPECT_FALSE(team->continueButton()->isEnabled());
            // The figure being built is never in front of the screen.
            if (auto* f = team->figureUnderConstruction()) {
                EXPECT_EQ(f->parent()->indexOf(f), 1);
            }
        }
    }
    ASSERT_TRUE(team->isBrowsing());
    h.advance(300);  // the spinner fades out
    // Exactly 1 says two things: a figure was seen, and never two together.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(team->figureUnderConstruction(), nullptr);
    EXPECT_TRUE(team->continueButton()->isEnabled());
    EXPECT_FLOAT_EQ(team->continueButton()->alpha, 1.f);
    // Two pictures for each of the 19 housemates, the figure and the face.
    EXPECT_EQ(pictures().size(), 38u);
    for (const auto& m : team->team()) {
        EXPECT_TRUE(fs::exists(docs() / (m.name + ".png"))) << m.name;
        EXPECT_TRUE(fs::exists(docs() / (m.name + "_face.png"))) << m.name;
    }
    EXPECT_EQ(h.analytics().count("showTeam"), 1);
    EXPECT_EQ(team->cardIndex(), 1);
    EXPECT_EQ(h.find("spinner"), nullptr);
}

TEST_F(TeamSceneTest, TheBuildKeepsItsPacing) {
    open();
    // The first figure is saved 200 ms after it is drawn, the next drawn 500 ms after that.
    h.advance(150);
    EXPECT_TRUE(pictures().empty());
    // Now 270 ms in, counting the 20 from open: past the first save at 200.
    h.advance(100);
    EXPECT_EQ(pictures().size(), 2u);
    EXPECT_EQ(team->figureUnderConstruction(), nullptr);
    // At 720 ms the second figure, drawn at 700, is up, but its save is not due until 900.
    h.advance(450);
    EXPECT_NE(team->figureUnderConstruction(), nullptr);
    EXPECT_EQ(pictures().size(), 2u);
    // The last figure is saved at 18 x 700 + 200 ms and the team shows a second later.
    h.advance(13700 - 700);
    // The clock stands at 13720 ms: the last save was due at 12800, the team at 13800. The 200 ms
    // below cross that mark.
    EXPECT_FALSE(team->isBrowsing());
    EXPECT_EQ(pictures().size(), 38u);
    h.advance(200);
    EXPECT_TRUE(team->isBrowsing());
}

TEST_F(TeamSceneTest, SavedPicturesHaveTheFigureSizes) {
    open();
    // 320 ms in all, when the first housemate alone is saved; the second is not drawn until 700.
    h.advance(300);
    const std::string first = team->team()[0].name;
    SDL_Surface* fig = IMG_Load((docs() / (first + ".png")).string().c_str());
    SDL_Surface* face = IMG_Load((docs() / (first + "_face.png")).string().c_str());
    ASSERT_NE(fig, nullptr);
    ASSERT_NE(face, nullptr);
    // The 640 x 960 window draws two pixels per point.
    EXPECT_EQ(fig->w, 410);
    // 410 x 666 pixels is a figure of 205 x 333 points; the face, 372 pixels square, is 186
    // points.
    EXPECT_EQ(fig->h, 666);
    EXPECT_EQ(face->w, 372);
    EXPECT_EQ(face->h, 372);
    SDL_FreeSurface(fig);
    SDL_FreeSurface(face);
}

TEST_F(TeamSceneTest, RicominciaDuringTheBuildStopsIt) {
    open();
    // At 2020 ms three housemates are saved, at 200, 900 and 1600, so there are pictures to
    // compare and the build is far from over.
    h.advance(2000);
    const auto before = pictures();
    ASSERT_FALSE(before.empty());
    ASSERT_LT(before.size(), 38u);
    tapObject(team->restartButton());
    // Longer than the whole build, so a timer that outlived the scene would have written more
    // files by now.
    h.advance(20000);
    EXPECT_EQ(pictures(), before);
    EXPECT_EQ(h.game().scenes().currentSceneName(), "AvatarCreatorScreen");
    EXPECT_TRUE(h.harness().findAll("figureUnderConstruction").empty());
    // A fresh creator: the gender choice again.
    auto* creator =
        dynamic_cast<AvatarCreatorScreen*>(h.game().scenes().getScene("AvatarCreatorScreen"));
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->stage(), AvatarCreatorScreen::Stage::Gender);
    // The creator, on arrival, wipes the half-made team.
    EXPECT_TRUE(h.game().store().getOpponents().empty());
}

TEST_F(TeamSceneTest, SameTileTwiceShowsOneCard) {
    open();
    build();
    auto* strip = team->teamStrip();
    ASSERT_NE(strip, nullptr);
    tapObject(strip->find("tile_2"));
    EXPECT_EQ(team->cardIndex(), 2);
    tapObject(strip->find("tile_2"));
    EXPECT_EQ(team->cardIndex(), 2);
    for (const char* piece : {"portrait", "podium", "symbol"})
        EXPECT_EQ(h.harness().findAll(piece).size(), 1u) << piece;
    // Tiles count from 1 and the team vector from 0, so tile_2 is team()[1].
    EXPECT_NE(h.findText(team->team()[1].name), nullptr);
    EXPECT_EQ(h.harness().findAll("card").size(), 1u);
}

TEST_F(TeamSceneTest, AResizedWindowKeepsTheSameTiles) {
    open();
    build();
    auto* before = team->teamStrip()->find("tile_5");
    // Sent straight to the dispatcher, so the screen lays itself out again without a real window
    // changing size.
    h.game().events().dispatch(engine::ResizeEvent{});
    h.advance(50);
    EXPECT_EQ(h.harness().findAll("teamStrip").size(), 1u);
    EXPECT_EQ(h.harness().findAll("tile_5").size(), 1u);
    EXPECT_EQ(team->teamStrip()->find("tile_5"), before);  // same tile, same colours
    // The kept tiles must still answer taps after the new layout.
    tapObject(team->teamStrip()->find("tile_2"));
    EXPECT_EQ(team->cardIndex(), 2);
}

TEST_F(TeamSceneTest, MissingPortraitLeavesAnEmptyPlace) {
    open();
    build();
    // team()[2] is the housemate of card 3. Only the figure goes; the face picture stays.
    fs::remove(docs() / (team->team()[2].name + ".png"));
    team->showCard(3);
    auto* portrait = h.find("portrait");
    ASSERT_NE(portrait, nullptr);
    // The empty place keeps the size of a figure at 0.8: 205 x 0.8 = 164 and 333 x 0.8 = 266.4.
    EXPECT_NEAR(portrait->contentWidth(), 164, 0.5);
    EXPECT_NEAR(portrait->contentHeight(), 266.4, 0.5);
}

TEST_F(TeamSceneTest, ProseguiStartsTheEdition) {
    open();
    // Called directly because the button is disabled during the build, so this tests the method's
    // own guard.
    team->startEdition();  // during the build it does nothing
    // A start time of 0 stands for an edition not begun.
    EXPECT_EQ(h.game().store().getStartGameTime(), 0);
    build();
    tapObject(team->continueButton());
    auto& store = h.game().store();
    EXPECT_EQ(store.getPopolarita(), 80);
    EXPECT_EQ(store.getSimpatia(), 80);
    EXPECT_EQ(store.getFascino(), 80);
    EXPECT_NE(store.getStartGameTime(), 0);
    EXPECT_EQ(h.analytics().count("matchStarted"), 1);
    // The scene is removed during this change, so team must not be used from here on.
    h.settle();
    EXPECT_EQ(h.game().scenes().currentSceneName(), "MainScene");
    // Shown once per edition: its pictures do not stay under the house.
    EXPECT_EQ(h.game().scenes().getScene("TeamScene"), nullptr);
}
