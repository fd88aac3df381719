// A new player's first session: "Gioca", a girl dressed and named Giulia, the team built and
// browsed, and "PROSEGUI" into the house, with the store checked at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game.h"
#include "screens/AvatarCreatorScreen.h"
#include "screens/TeamScene.h"
#include "support/GameHarness.h"

#if __has_include("managers/HelpManager.h")
#include "managers/HelpManager.h"
#define JOURNEY_HAS_HELP 1
#endif

using namespace quivera;
using quivera::testing::GameHarness;
namespace fs = std::filesystem;

namespace {

class NewGameJourney : public ::testing::Test {
protected:
    void tapCentre(engine::DisplayObject* o, const std::string& what) {
        ASSERT_NE(o, nullptr) << what;
        auto b = o->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        h.advance(100);
    }
    void tapNamed(const std::string& name) { tapCentre(h.find(name), name); }
    // Passes a tutorial that lies over the screen, one touch per picture.
    void passTutorial() {
#ifdef JOURNEY_HAS_HELP
        for (int i = 0; i < 10 && h.game().help() && h.game().help()->overlay(); ++i) {
            h.tap(160, 240);
            h.advance(400);
        }
#endif
    }
    // Drags the tab strip so that a tab lies well inside the screen, then taps it.
    void tapTab(const std::string& category) {
        auto* tab = h.find("tab_" + category);
        ASSERT_NE(tab, nullptr) << category;
        for (int i = 0; i < 4; ++i) {
            auto b = tab->contentBounds();
            if (b.xMax < 300) break;
            h.harness().drag(250, b.yMin + 20, 100, b.yMin + 20, 300);
            h.advance(1500);
        }
        tapCentre(tab, "tab_" + category);
    }

    GameHarness h;
};

}  // namespace

TEST_F(NewGameJourney, FromGiocaToTheHouse) {
    h.settle();
    tapCentre(h.findText("Gioca"), "the play button");
    h.settle();
    ASSERT_EQ(h.game().scenes().currentSceneName(), "AvatarCreatorScreen");
    auto* creator =
        dynamic_cast<AvatarCreatorScreen*>(h.game().scenes().getScene("AvatarCreatorScreen"));
    ASSERT_NE(creator, nullptr);

    // The female figure, then her clothes.
    tapNamed("figure_F");
    h.advance(400);
    passTutorial();
    ASSERT_EQ(creator->stage(), AvatarCreatorScreen::Stage::Editing);
    ASSERT_EQ(creator->edited()->gender(), "F");
    tapTab("hair");
    tapNamed("item_hair_11");  // beside the worn one, which the strip shows
    for (const char* garment : {"top", "bottom", "shoes"}) {
        EXPECT_FALSE(creator->doneButton()->isVisible) << garment;
        tapTab(garment);
        tapNamed(std::string("item_") + garment + "_2");
    }
    EXPECT_EQ(creator->edited()->items().at("hair"), 11);
    ASSERT_TRUE(creator->doneButton()->isVisible);
    tapNamed("btnDone");
    ASSERT_EQ(creator->stage(), AvatarCreatorScreen::Stage::Naming);

    tapNamed("nameField");
    h.harness().typeText("giulia");
    h.pressKey("enter");
    EXPECT_EQ(creator->nameField()->text(), "Giulia");
    tapNamed("btnName");
    h.settle();

    // The team screen builds the 19 pictures, then lets the player in.
    ASSERT_EQ(h.game().scenes().currentSceneName(), "TeamScene");
    auto* team = dynamic_cast<TeamScene*>(h.game().scenes().getScene("TeamScene"));
    ASSERT_NE(team, nullptr);
    tapNamed("btnContinue");  // still building: nothing happens
    EXPECT_EQ(h.game().scenes().currentSceneName(), "TeamScene");
    EXPECT_FALSE(team->continueButton()->isEnabled());
    for (int i = 0; i < 60 && !team->isBrowsing(); ++i) h.advance(500);
    ASSERT_TRUE(team->isBrowsing());
    const fs::path docs = h.game().device().documentsDirectory();
    for (const TeamMember& m : team->team()) {
        EXPECT_TRUE(fs::exists(docs / (m.name + ".png"))) << m.name;
        EXPECT_TRUE(fs::exists(docs / (m.name + "_face.png"))) << m.name;
    }
    EXPECT_TRUE(fs::exists(docs / "avatar.png"));
    EXPECT_TRUE(fs::exists(docs / "avatar_face.png"));
    EXPECT_TRUE(team->continueButton()->isEnabled());
    tapCentre(team->teamStrip()->find("tile_3"), "the third tile");
    EXPECT_EQ(team->cardIndex(), 3);
    tapNamed("btnContinue");
    h.settle();
    EXPECT_EQ(h.game().scenes().currentSceneName(), "MainScene");

    PersistentDataManager& store = h.game().store();
    auto housemates = store.getActiveOpponents();
    EXPECT_EQ(housemates.size(), 19u);
    for (const auto& o : housemates) {
        EXPECT_NE(o.name, "Giulia");
        EXPECT_EQ(o.nominated, 0);
    }
    EXPECT_EQ(store.getSimpatia(), 80);
    EXPECT_EQ(store.getFascino(), 80);
    EXPECT_EQ(store.getPopolarita(), 80);
    EXPECT_NE(store.getStartGameTime(), 0);
    EXPECT_EQ(store.getCurrentUser(), "Giulia");
    EXPECT_EQ(store.getCurrentUserGender(), "F");
    EXPECT_EQ(store.getEnergy(), 500);
}
