// Pictures of the road into the house for people to look at: the avatar creator at each stage,
// the team screen while building and while browsing, on the default window and a tall phone, and
// a contact sheet of one team's saved figures. Written to build/screenshots/.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Game.h"
#include "engine/input/InputEvents.h"
#include "screens/AvatarCreatorScreen.h"
#include "screens/TeamScene.h"
#include "support/GameHarness.h"

using namespace quivera;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;
namespace fs = std::filesystem;

namespace {

// The name goes into each picture's file name, so two shapes with the same name would overwrite
// each other's pictures.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape SHAPES[] = {{"640x960", 640, 960}, {"750x1334", 750, 1334}};
// CTest lists the shape by its name rather than its bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

// Falls back to the current directory when the build directory is not set. A folder that already
// exists is no error.
fs::path screenshotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    fs::path dir = fs::path(build ? build : ".") / "screenshots";
    fs::create_directories(dir);
    return dir;
}

class AvatarTour : public ::testing::TestWithParam<Shape> {
protected:
    GameHarnessOptions options() const {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        // A fixed seed keeps the random choices the same from run to run, so pictures can be
        // compared.
        o.seed = 7;
        return o;
    }
    // The file name joins screen and shape, as in team_building_640x960.png. A failed assertion
    // leaves only this helper, and the test goes on to its next picture.
    void shoot(GameHarness& g, const std::string& screen) {
        fs::path file = screenshotDir() / (screen + "_" + GetParam().name + ".png");
        ASSERT_TRUE(g.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
    }
    // Gives null when the scene is not registered as this type.
    AvatarCreatorScreen* openCreator(GameHarness& g) {
        // The tutorial over the creator is pictured with the other tutorials.
        g.game().store().addHelpShown("AvatarCreatorScreen");
        g.game().scenes().gotoScene("AvatarCreatorScreen");
        g.settle();
        return dynamic_cast<AvatarCreatorScreen*>(
            g.game().scenes().getScene("AvatarCreatorScreen"));
    }
};

TEST_P(AvatarTour, CreatorStages) {
    {
        // The braces end the first game before the second one starts, so the second figure is not
        // built on the choices of the first.
        GameHarness g(options());
        AvatarCreatorScreen* s = openCreator(g);
        ASSERT_NE(s, nullptr);
        shoot(g, "creator_gender");

        s->chooseGender("F");
        g.advance(400);
        s->selectCategory("hair");
        s->selectItem(20);
        shoot(g, "creator_hair_F");

        s->selectCategory("top");
        s->selectItem(4);
        s->selectColour("#0090ff");
        s->selectCategory("bottom");
        s->selectItem(2);
        s->selectCategory("shoes");
        s->selectItem(2);
        shoot(g, "creator_colours");

        // The name field is looked up only after the figure is confirmed. It then needs the focus,
        // because the text is typed through the harness and not handed to the field.
        s->confirmFigure();
        g.advance(100);
        auto* field = s->nameField();
        ASSERT_NE(field, nullptr);
        field->setKeyboardFocus(true);
        g.harness().typeText("giulia");
        g.advance(100);
        shoot(g, "creator_naming");
    }
    {
        GameHarness g(options());
        AvatarCreatorScreen* s = openCreator(g);
        s->chooseGender("M");
        g.advance(400);
        s->selectCategory("hair");
        s->selectItem(3);
        shoot(g, "creator_hair_M");
    }
}

TEST_P(AvatarTour, TeamBuildingAndBrowsing) {
    GameHarness g(options());
    // Gives the player a name and gender directly, so the team screen can be opened without going
    // through the creator.
    g.game().store().renameCurrentUser("Giulia", "F");
    g.game().scenes().gotoScene("TeamScene");
    g.settle(1600);
    shoot(g, "team_building");
    auto* team = dynamic_cast<TeamScene*>(g.game().scenes().getScene("TeamScene"));
    ASSERT_NE(team, nullptr);
    // Waits in steps of 500 for the building to finish, at most 40 times or 20000 in all. The
    // assertion after it tells a finished team from a wait that ran out.
    for (int i = 0; i < 40 && !team->isBrowsing(); ++i) g.advance(500);
    ASSERT_TRUE(team->isBrowsing());
    g.advance(300);
    shoot(g, "team_browsing");
    team->showCard(4);
    shoot(g, "team_card_4");
}

// The width alone makes the suffix, w640 or w750. GoogleTest needs unique names, so a new shape
// must not share a width with another.
INSTANTIATE_TEST_SUITE_P(Shapes, AvatarTour, ::testing::ValuesIn(SHAPES), [](const auto& info) {
    return std::string("w") + std::to_string(info.param.width);
});

// The 19 figures of one team side by side, to see that they look like different people.
TEST(AvatarTourSheet, TeamContactSheet) {
    GameHarness g;
    g.game().store().renameCurrentUser("Giulia", "F");
    g.game().scenes().gotoScene("TeamScene");
    g.settle();
    auto* team = dynamic_cast<TeamScene*>(g.game().scenes().getScene("TeamScene"));
    ASSERT_NE(team, nullptr);
    for (int i = 0; i < 40 && !team->isBrowsing(); ++i) g.advance(500);
    ASSERT_TRUE(team->isBrowsing());

    // Each cell is 410 by 676, which makes a sheet of 2050 by 2704. Its 20 cells hold 19 figures
    // and leave the last one empty.
    const int cols = 5, rows = 4, cellW = 205 * 2, cellH = 333 * 2 + 10;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 44, 90, 255));
    const fs::path docs = g.game().device().documentsDirectory();
    int placed = 0;
    for (const TeamMember& m : team->team()) {
        SDL_Surface* fig = IMG_Load((docs / (m.name + ".png")).string().c_str());
        ASSERT_NE(fig, nullptr) << m.name;
        // Fills row by row: figure 7, counting from 0, lands in column 2 of row 1, at 820, 676.
        // Figures are not scaled, so one larger than its cell would run into its neighbours.
        SDL_Rect dst{(placed % cols) * cellW, (placed / cols) * cellH, fig->w, fig->h};
        // Blending lets the sheet's colour show through the transparent parts; a plain copy would
        // write their transparency into the sheet.
        SDL_SetSurfaceBlendMode(fig, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(fig, nullptr, sheet, &dst);
        SDL_FreeSurface(fig);
        ++placed;
    }
    const fs::path out = screenshotDir() / "team_contact_sheet.png";
    EXPECT_EQ(IMG_SavePNG(sheet, out.string().c_str()), 0);
    SDL_FreeSurface(sheet);
    EXPECT_EQ(placed, 19);
}

}  // namespace
