// The avatar creator as a player meets it: the gender choice, the strips, the colour column,
// shaking, naming, and what entering and leaving do to the store and the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game.h"
#include "catalog/AvatarPalettes.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "managers/HelpManager.h"
#include "screens/AvatarCreatorScreen.h"
#include "screens/TeamScene.h"
#include "support/GameHarness.h"
#include "utilities/utils.h"

using namespace quivera;
using quivera::testing::GameHarness;
namespace fs = std::filesystem;

namespace {

// Plays the avatar creator through its stages on a full game: a gender is tapped, the figure is
// edited by tabs, icons, colours or a shake, then named and saved, which leads on to the team
// scene. The helpers build on each other and must run in that order, since the button to the
// naming stage stays hidden until top, bottom and shoes are all worn. Results are read from the
// screen's own accessors, from objects found by name, and from the store, the analytics record and
// the saved files.
constexpr const char* CREATOR = "AvatarCreatorScreen";

// Each test starts with a fresh game standing at the gender choice. The screen pointer is only
// borrowed from the scene manager, which keeps the scene.
class AvatarCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tutorial has a test of its own; here it would take the taps.
        if (!showTutorial) h.game().store().addHelpShown(CREATOR);
        h.game().scenes().gotoScene(CREATOR);
        h.settle();
        screen = dynamic_cast<AvatarCreatorScreen*>(h.game().scenes().getScene(CREATOR));
        ASSERT_NE(screen, nullptr);
    }
    // Taps the starting figure of a gender and waits for the editing stage.
    void pick(const std::string& gender) {
        auto* figure = h.find("figure_" + gender);
        ASSERT_NE(figure, nullptr);
        auto b = figure->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        // The figures take 200 ms to move into place, so 400 ms is enough for the editing stage to
        // be ready.
        h.advance(400);
        ASSERT_EQ(screen->stage(), AvatarCreatorScreen::Stage::Editing);
    }
    // Taps the middle of the object's bounds on screen, so it works wherever the layout has put
    // it. A failed assertion in here ends only this helper, and the calling test carries on.
    void tapObject(const std::string& name) {
        auto* o = h.find(name);
        ASSERT_NE(o, nullptr) << name;
        auto b = o->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        h.advance(50);
    }
    // Sends the event that the screen listens for, with no device motion behind it.
    void shake() {
        h.game().events().dispatch(engine::ShakeEvent{});
        h.advance(20);
    }

    GameHarness h;
    AvatarCreatorScreen* screen = nullptr;
    // Read in SetUp, which runs after the constructors, so a derived fixture has to set it in its
    // own constructor.
    bool showTutorial = false;
};

// Both ends are included: range(1, 9, 2) gives 1, 3, 5, 7, 9.
std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> out;
    for (int i = from; i <= to; i += step) out.push_back(i);
    return out;
}

}  // namespace

TEST_F(AvatarCreatorTest, ItemStripShowsOnlyWhatTheGenderMayWear) {
    struct Case {
        std::string gender, category;
        std::vector<int> items;
    };
    // Top 4 is not for males, so this list has a gap and cannot be written as a range.
    std::vector<int> maleTops = {1, 2, 3, 5};
    const Case cases[] = {
        {"F", "hair", range(1, 42)},   {"M", "hair", range(1, 9)},
        {"F", "eyes", range(1, 9, 2)}, {"M", "eyes", range(2, 10, 2)},
        {"M", "top", maleTops},        {"F", "top", range(1, 5)},
        {"M", "shoes", {1}},           {"F", "shoes", {1, 2}},
        {"M", "mouth", range(1, 8)},   {"F", "mouth", range(1, 12)},
    };
    for (const Case& c : cases) {
        // A gender can be chosen only once per visit, so each case needs a game of its own; the
        // fixture's screen is not used here.
        GameHarness fresh;
        fresh.game().store().addHelpShown(CREATOR);
        fresh.game().scenes().gotoScene(CREATOR);
        fresh.settle();
        auto* s = dynamic_cast<AvatarCreatorScreen*>(fresh.game().scenes().getScene(CREATOR));
        s->chooseGender(c.gender);
        fresh.advance(400);
        s->selectCategory(c.category);
        EXPECT_EQ(s->shownItems(), c.items) << c.gender << " " << c.category;
    }
}

TEST_F(AvatarCreatorTest, TappingAFigureStartsEditingItAtTheHeadTab) {
    // The strips are built only once a gender has been chosen.
    EXPECT_EQ(h.find("tabStrip"), nullptr);
    pick("F");
    EXPECT_EQ(screen->edited()->gender(), "F");
    EXPECT_EQ(screen->currentCategory(), "head");
    ASSERT_NE(screen->tabStrip(), nullptr);
    ASSERT_NE(screen->itemStrip(), nullptr);
    // The chosen figure stands full size in the middle; the other has gone.
    EXPECT_FLOAT_EQ(screen->edited()->x, 160);
    EXPECT_FLOAT_EQ(screen->edited()->xScale, 1);
    // The other figure is hidden, not removed, so it can still be found by name.
    EXPECT_FALSE(h.find("figure_M")->isVisible);
    // The basic female head is worn, so its icon is the yellow one.
    EXPECT_EQ(screen->highlightedItem(), 1);
    // A second tap on the other figure's place changes nothing.
    screen->chooseGender("M");
    // The choice is final for this visit: a later call with the other gender is ignored.
    EXPECT_EQ(screen->edited()->gender(), "F");
}

TEST_F(AvatarCreatorTest, TappingTabsAndIconsDressesTheFigure) {
    pick("M");
    tapObject("tab_hair");
    EXPECT_EQ(screen->currentCategory(), "hair");
    tapObject("item_hair_3");
    EXPECT_EQ(screen->edited()->items().at("hair"), 3);
    EXPECT_EQ(screen->highlightedItem(), 3);
}

TEST_F(AvatarCreatorTest, TheWornIconIsBroughtIntoView) {
    pick("F");
    screen->selectCategory("hair");  // the basic female hair is item 10, past the screen's edge
    auto* icon = h.find("item_hair_10");
    ASSERT_NE(icon, nullptr);
    auto b = icon->contentBounds();
    // The left edge of the visible screen need not be at content x 0, so both checks are made
    // against the real origin and width.
    EXPECT_GE(b.xMin, h.game().display().screenOriginX());
    EXPECT_LE(b.xMax, h.game().display().screenOriginX() + h.game().display().actualContentWidth());
    tapObject("item_hair_10");
    EXPECT_EQ(screen->highlightedItem(), 10);
}

TEST_F(AvatarCreatorTest, AResizedWindowKeepsWhatThePlayerChose) {
    pick("F");
    tapObject("tab_hair");
    tapObject("item_hair_11");
    // No window changes size here; the event alone must make the screen rebuild its strips.
    h.game().events().dispatch(engine::ResizeEvent{});
    h.advance(50);
    // Exactly one of each: a rebuild that left the old strip in place would give two objects of
    // the same name.
    EXPECT_EQ(h.harness().findAll("tabStrip").size(), 1u);
    EXPECT_EQ(h.harness().findAll("itemStrip").size(), 1u);
    EXPECT_EQ(screen->currentCategory(), "hair");
    EXPECT_EQ(screen->highlightedItem(), 11);
    EXPECT_EQ(h.find("tab_hair")->fillColor.b, 0.f);  // still the yellow tab
    tapObject("item_hair_12");                        // the rebuilt strip takes taps
    EXPECT_EQ(screen->edited()->items().at("hair"), 12);
}

TEST_F(AvatarCreatorTest, ConfirmButtonsAppearWhenTheThirdGarmentIsChosen) {
    // Each garment comes last in one of the orders, so no single one of them can be what reveals
    // the buttons.
    const std::vector<std::vector<std::string>> orders = {
        {"top", "bottom", "shoes"}, {"shoes", "top", "bottom"}, {"bottom", "shoes", "top"}};
    for (const auto& order : orders) {
        GameHarness fresh;
        fresh.game().store().addHelpShown(CREATOR);
        fresh.game().scenes().gotoScene(CREATOR);
        fresh.settle();
        auto* s = dynamic_cast<AvatarCreatorScreen*>(fresh.game().scenes().getScene(CREATOR));
        s->chooseGender("F");
        fresh.advance(400);
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before each choice, so the last pass sees the buttons still hidden with two
            // garments on.
            EXPECT_FALSE(s->doneButton()->isVisible) << order[i];
            EXPECT_FALSE(s->arrowButton()->isEnabled());
            s->selectCategory(order[i]);
            s->selectItem(1);
        }
        EXPECT_TRUE(s->doneButton()->isVisible && s->doneButton()->isEnabled());
        EXPECT_TRUE(s->arrowButton()->isVisible && s->arrowButton()->isEnabled());
    }
}

TEST_F(AvatarCreatorTest, ShakeRandomisesAndRevealsTheConfirmButtons) {
    shake();  // before a gender is chosen nothing happens
    EXPECT_EQ(h.analytics().count("shake"), 0);
    pick("M");
    shake();
    // A shake dresses the whole figure at once, so the buttons appear without a garment having
    // been picked by hand.
    EXPECT_TRUE(screen->edited()->isComplete());
    EXPECT_TRUE(screen->doneButton()->isVisible && screen->doneButton()->isEnabled());
    EXPECT_EQ(h.analytics().count("shake"), 1);
}

TEST_F(AvatarCreatorTest, AShakeWhileTheChosenFigureMovesIsHeard) {
    auto* figure = h.find("figure_F");
    ASSERT_NE(figure, nullptr);
    auto b = figure->contentBounds();
    // Tapped by hand because pick() waits until the move is over, and the shake has to fall inside
    // it.
    h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    h.advance(20);
    shake();  // well inside the figures' 200 ms move
    EXPECT_EQ(h.analytics().count("shake"), 1);
    EXPECT_TRUE(screen->edited()->isComplete());
    // The shake came before the move had ended; the buttons must also be there once it is
    // finished.
    h.advance(400);
    EXPECT_TRUE(screen->doneButton()->isVisible && screen->doneButton()->isEnabled());
}

TEST_F(AvatarCreatorTest, TheDesktopShakeKeyShakesTheFigure) {
    pick("F");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = engine::Input::SHAKE_KEY;
    // The key goes in at the input layer, so its translation into a shake is tested along with the
    // screen's answer to it.
    h.app().input().handle(key);
    h.advance(20);
    EXPECT_TRUE(screen->edited()->isComplete());
    EXPECT_TRUE(screen->arrowButton()->isEnabled());
}

TEST_F(AvatarCreatorTest, NoseTabDimsTheRollerAndShowsNoColours) {
    pick("F");
    ASSERT_NE(screen->visibleColourList(), nullptr);
    // Pointers are compared: the head tab must show the skin list itself, not another list with
    // the same colours.
    EXPECT_EQ(screen->visibleColourList(), screen->colourList("skin"));
    screen->selectCategory("nose");
    // The nose has no colour list of its own, since it takes its colour from the head. The roller
    // stays in place at half strength.
    EXPECT_EQ(screen->visibleColourList(), nullptr);
    ASSERT_NE(screen->roller(), nullptr);
    EXPECT_FLOAT_EQ(screen->roller()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(screen->colourSwatch()->alpha, 0.5f);
    screen->selectCategory("top");
    EXPECT_EQ(screen->visibleColourList(), screen->colourList("general"));
    EXPECT_FLOAT_EQ(screen->roller()->alpha, 1.f);
}

TEST_F(AvatarCreatorTest, SkinColourReachesTheNoseAndTheSwatch) {
    pick("M");
    // The colour is read from the palette because the swatch's name is built from it, so the test
    // still finds the swatch if the palette's values change.
    const std::string skin = AvatarPalettes::palette("skin")[4];
    tapObject("swatch_" + skin);
    const Colour c = utils::convertHexToRGB(skin);
    // Only the head was coloured, yet the nose must carry the same tint or the face would show two
    // skins.
    EXPECT_EQ(screen->edited()->tints().at("nose"), c);
    EXPECT_EQ(screen->edited()->tints().at("head"), c);
    EXPECT_NEAR(screen->colourSwatch()->fillColor.r, float(c[0]), 1e-5);
    // The nose tab shows the colour the nose took through the head.
    screen->selectCategory("nose");
    EXPECT_NEAR(screen->colourSwatch()->fillColor.g, float(c[1]), 1e-5);
}

// Only a plain a to z in first place is raised. The accented é takes more than one byte and is
// left as it is, as are a digit and an empty name.
TEST(AvatarCreatorNames, FirstLetterCapitalised) {
    const std::pair<std::string, std::string> cases[] = {
        {"giulia", "Giulia"}, {"Aldo", "Aldo"}, {"", ""},
        {"élodie", "élodie"}, {"1abc", "1abc"}, {"z", "Z"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AvatarCreatorScreen::capitaliseFirst(in), out) << in;
}

// The length is counted in bytes, not letters: in UTF-8 é takes two, so "Lé" is 1 + 2 = 3 and
// passes, while "é" alone is 2 and fails.
TEST(AvatarCreatorNames, ThreeBytesMakeAName) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {"Al", false}, {"Ali", true}, {"L\xc3\xa9", true}, {"\xc3\xa9", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(AvatarCreatorScreen::isNameLongEnough(name), ok) << name;
}

// Adds the way to the naming stage to the fixture, always with the female figure.
class AvatarCreatorNamingTest : public AvatarCreatorTest {
protected:
    void toNaming() {
        pick("F");
        // Dresses the figure in one go; without a complete outfit the button tapped next would
        // still be hidden.
        shake();
        tapObject("btnDone");
        ASSERT_EQ(screen->stage(), AvatarCreatorScreen::Stage::Naming);
    }
    void focusField() {
        tapObject("nameField");
        // Text typed without focus would not reach the field, so this is checked before a test
        // types.
        ASSERT_TRUE(screen->nameField()->hasKeyboardFocus());
    }
};

TEST_F(AvatarCreatorNamingTest, ConfirmingTurnsTheScreenToNaming) {
    toNaming();
    EXPECT_EQ(h.find("tabStrip"), nullptr);
    EXPECT_EQ(h.find("itemStrip"), nullptr);
    EXPECT_FALSE(h.find("colourColumn")->isVisible);
    EXPECT_FALSE(screen->doneButton()->isVisible);
    ASSERT_NE(screen->nameField(), nullptr);
    EXPECT_EQ(screen->nameField()->text(), "Nome");
    // "Nome" is long enough to pass as a name, but it is only a placeholder, so the button must
    // stay off.
    EXPECT_FALSE(screen->nameButton()->isEnabled());
    EXPECT_FLOAT_EQ(screen->nameButton()->alpha, 0.5f);
    EXPECT_NE(h.findText("Sei quasi pronto per entrare nella casa!\n"
                         "Non ti resta che inserire il tuo nome."),
              nullptr);
    const auto& events = h.analytics().events;
    auto ended = std::find_if(events.begin(), events.end(),
                              [](const auto& e) { return e.name == "avatarCreationEnded"; });
    // Stops the test here if the event is missing, because the next line reads through the
    // iterator.
    ASSERT_NE(ended, events.end());
    EXPECT_EQ(ended->params.at("gender"), "F");
}

TEST_F(AvatarCreatorNamingTest, TypingCapitalisesAndTheButtonFollowsTheLength) {
    toNaming();
    focusField();
    EXPECT_EQ(screen->nameField()->text(), "");  // the placeholder name went away
    h.harness().typeText("g");
    EXPECT_EQ(screen->nameField()->text(), "G");
    h.harness().typeText("i");
    // Two letters so far, one short of the three bytes that a name needs.
    EXPECT_FALSE(screen->nameButton()->isEnabled());
    h.harness().typeText("u");
    EXPECT_TRUE(screen->nameButton()->isEnabled());
    EXPECT_FLOAT_EQ(screen->nameButton()->alpha, 1.f);
    h.harness().typeText("l");
    EXPECT_EQ(screen->chosenName(), "Giul");
    h.pressKey("deleteBack");
    h.pressKey("deleteBack");
    // "Giul" less two characters is "Gi", under the minimum again, so the button must go off as
    // readily as it came on.
    EXPECT_EQ(screen->chosenName(), "Gi");
    EXPECT_FALSE(screen->nameButton()->isEnabled());
    EXPECT_FLOAT_EQ(screen->nameButton()->alpha, 0.5f);
}

TEST_F(AvatarCreatorNamingTest, LeavingTheFieldEmptyPutsNomeBack) {
    toNaming();
    focusField();
    h.harness().typeText("ab");
    h.pressKey("deleteBack");
    h.pressKey("deleteBack");
    h.pressKey("enter");
    EXPECT_EQ(screen->nameField()->text(), "Nome");
    // The placeholder is back on show, but it does not count as the player's choice: the chosen
    // name stays empty.
    EXPECT_EQ(screen->chosenName(), "");
    EXPECT_FALSE(screen->nameButton()->isEnabled());
    EXPECT_FALSE(screen->nameField()->hasKeyboardFocus());
}

TEST_F(AvatarCreatorNamingTest, ATapOnTheFigurePutsTheKeyboardAway) {
    toNaming();
    focusField();
    h.harness().typeText("gio");
    tapObject("figure_F");
    EXPECT_FALSE(screen->nameField()->hasKeyboardFocus());
    // Losing the keyboard keeps what was typed, and the button stays usable.
    EXPECT_EQ(screen->chosenName(), "Gio");
    EXPECT_TRUE(screen->nameButton()->isEnabled());
}

TEST_F(AvatarCreatorNamingTest, AnAccentedTwoLetterNameIsLongEnough) {
    toNaming();
    focusField();
    h.harness().typeText("l\xc3\xa9");
    // Two letters but three bytes, so the minimum is met.
    EXPECT_EQ(screen->chosenName(), "L\xc3\xa9");
    EXPECT_TRUE(screen->nameButton()->isEnabled());
}

TEST_F(AvatarCreatorNamingTest, TypingStopsAtTheLongestNameCountedInCharacters) {
    // The text typed below is exactly 14 characters long, so the test rests on this limit.
    ASSERT_EQ(utils::MAX_NAME_CHARACTERS, 14u);
    toNaming();
    focusField();
    // Accented letters are two bytes each: the limit counts them once.
    h.harness().typeText("niccolòàèìòùéç");
    // All 14 characters are kept although they take 22 bytes: six plain letters and eight accented
    // ones of two bytes each.
    EXPECT_EQ(screen->chosenName(), "Niccolòàèìòùéç");
    h.harness().typeText("x");
    // A single key and a longer piece of text are both dropped whole once the name is full.
    h.harness().typeText("yz and more pasted at once");
    EXPECT_EQ(screen->nameField()->text(), "Niccolòàèìòùéç");
    EXPECT_EQ(screen->chosenName(), "Niccolòàèìòùéç");
    // One press removes the whole ç, both of its bytes, which leaves room for exactly one more
    // character.
    h.pressKey("deleteBack");
    h.harness().typeText("ü");
    EXPECT_EQ(screen->chosenName(), "Niccolòàèìòùéü");
}

TEST_F(AvatarCreatorNamingTest, ShakeWhileNamingChangesTheFigureToBeSaved) {
    toNaming();
    // Held as a copy, so the shakes below cannot change what they are compared with.
    const auto before = screen->edited()->items();
    bool changed = false;
    // A random outfit may happen to equal the one already worn, so up to five shakes are allowed
    // before the test gives up.
    for (int i = 0; i < 5 && !changed; ++i) {
        shake();
        changed = screen->edited()->items() != before;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(screen->stage(), AvatarCreatorScreen::Stage::Naming);
}

TEST_F(AvatarCreatorNamingTest, EnteringSavesNamesAndFillsEnergy) {
    // Puts the energy at a known value so that the refill on entering can be seen.
    h.game().store().setEnergy(100);
    toNaming();
    focusField();
    h.harness().typeText("giulia");
    h.pressKey("enter");
    tapObject("btnName");
    const fs::path docs = h.game().device().documentsDirectory();
    // The pictures are checked before the game settles: they must be written as the button is
    // tapped, not when the next scene opens. Their names are fixed and do not depend on the
    // player's name.
    EXPECT_TRUE(fs::exists(docs / "avatar.png"));
    EXPECT_TRUE(fs::exists(docs / "avatar_face.png"));
    EXPECT_FALSE(fs::exists(docs / "Giulia.png"));
    EXPECT_EQ(h.game().store().getCurrentUser(), "Giulia");
    EXPECT_EQ(h.game().store().getCurrentUserGender(), "F");
    EXPECT_EQ(h.game().store().getEnergy(), GameManager::ENERGY_MAX);
    h.settle();
    EXPECT_EQ(h.game().scenes().currentSceneName(), "TeamScene");
    // The name field went with the screen.
    EXPECT_EQ(h.find("nameField"), nullptr);
}

TEST_F(AvatarCreatorTest, EnteringWipesThePreviousEdition) {
    auto& store = h.game().store();
    // Leaves traces of an earlier game, an opponent and a start time, for the next entry to wipe.
    store.addOpponent("Aldo", "M", 50, 50, 50);
    store.setStartGame();
    h.game().scenes().gotoScene("MainScene");
    h.settle();
    // Drops the scene already built, so the creator is made and entered anew.
    h.game().scenes().purgeScene(CREATOR);
    h.game().scenes().gotoScene(CREATOR);
    h.settle();
    EXPECT_TRUE(store.getOpponents().empty());
    EXPECT_EQ(store.getStartGameTime(), 0);
    // SetUp's visit counts as the first start and this one as the second.
    EXPECT_GE(h.analytics().count("avatarCreationStarted"), 2);
}

TEST_F(AvatarCreatorNamingTest, LeavingStopsShakeHandlingAndRemovesTheField) {
    toNaming();
    h.game().scenes().gotoScene("MainScene");
    h.settle();
    EXPECT_EQ(h.find("nameField"), nullptr);
    // Reaching the naming stage has already logged a shake, so the count is compared with this
    // figure and not with zero.
    const int shakes = h.analytics().count("shake");
    h.game().events().dispatch(engine::ShakeEvent{});
    EXPECT_EQ(h.analytics().count("shake"), shakes);
}

class AvatarCreatorTutorialTest : public AvatarCreatorTest {
protected:
    // Runs before SetUp, which then leaves the help unmarked so that the tutorial can appear.
    AvatarCreatorTutorialTest() { showTutorial = true; }
};

TEST_F(AvatarCreatorTutorialTest, FourStepsStartWithTheFirstGenderTap) {
    HelpManager* help = h.game().help();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->overlay(), nullptr);  // not when the screen opens
    pick("M");
    ASSERT_NE(help->overlay(), nullptr);
    // Each tap in the middle of the screen moves on one step, and the pause lets the change
    // finish. The fourth tap closes the overlay.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(help->step(), step);
        h.tap(160, 240);
        h.advance(400);
    }
    EXPECT_EQ(help->overlay(), nullptr);
    // Finishing the tutorial sets the same mark that SetUp uses to keep it away from the other
    // tests.
    EXPECT_TRUE(h.game().store().hasHelpBeenShown(CREATOR));
    // With the tutorial gone the screen takes taps again.
    tapObject("tab_eyes");
    EXPECT_EQ(screen->currentCategory(), "eyes");
}
