// The character card: the rank line, the name, the bars, exactly one portrait at a time, and the
// banner that matches the guest's state.
#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "screens/CharacterScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

// The three bar values are fixed, so a test varies just the name, the rank, the state flags and
// whether this is the player. The rank test's led counts of 7, 3 and 13 come from the 60, 30 and
// 100 set here, so a change breaks it. Gender starts as "M"; a test that needs a woman overwrites
// it on the returned copy.
RankedGuest guest(const std::string& name, int order, bool active, bool nominated,
                  bool isPlayer = false) {
    RankedGuest g;
    g.entry.name = name;
    g.entry.gender = "M";
    g.entry.popolarita = 60;
    g.entry.fascino = 30;
    g.entry.simpatia = 100;
    g.entry.active = active;
    g.entry.nominated = nominated;
    g.entry.isPlayer = isPlayer;
    g.order = order;
    return g;
}

// GoogleTest builds a new fixture object for each test, so each test gets its own harness and
// game. Within one test the same game is reused, which is why the loops below go back to the start
// screen between cases.
class CharacterSceneTest : public ::testing::Test {
protected:
    // Runs before each test body. The player's card is expected to show this stored name and not
    // the one in the guest record.
    void SetUp() override { game().store().renameCurrentUser("Giulia", "F"); }
    Game& game() { return g.game(); }
    // Opens the card through the navigator, waits for the game to settle and looks the scene up by
    // name. The index counts from 1, so 1 means team[0]. The scene belongs to the scene manager,
    // so a loop that leaves the card takes a new reference from its next call.
    CharacterScene& show(const std::vector<RankedGuest>& team, int index) {
        game().navigator().go(CharacterArgs{.team = team, .index = index});
        g.settle();
        auto* s = dynamic_cast<CharacterScene*>(game().scenes().getScene("CharacterScene"));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Looks at direct children, numbered from 1 to numChildren() inclusive, and does not descend
    // into nested groups.
    int countNamed(engine::Group& group, const std::string& name) {
        int n = 0;
        for (int i = 1; i <= group.numChildren(); ++i)
            if (group.child(i)->name == name) ++n;
        return n;
    }

    GameHarness g;
};

TEST_F(CharacterSceneTest, BannerFollowsTheGuestsState) {
    struct Case {
        bool active, nominated;
        bool showsNominated, showsEliminated;
    };
    const Case cases[] = {
        {true, false, false, false},
        {true, true, true, false},
        // The store may still flag an eliminated housemate as nominated: only one banner shows.
        {false, true, false, true},
        {false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << " nominated " << c.nominated);
        CharacterScene& card = show({guest("Marco", 1, c.active, c.nominated)}, 1);
        EXPECT_EQ(card.nominatedBanner()->isVisible, c.showsNominated);
        EXPECT_EQ(card.eliminatedBanner()->isVisible, c.showsEliminated);
        // Leaves the card so that the next case enters it from another scene, as the first one
        // did.
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
}

TEST_F(CharacterSceneTest, TheBannersWordAgreesWithThePersonOnTheCard) {
    struct Case {
        const char* gender;
        bool active, isPlayer;
        const char* word;
    };
    // With active true the nominated word is read, otherwise the eliminated one. The last row
    // makes the person the player, whose word must agree in the same way.
    const Case cases[] = {
        {"M", true, false, "NOMINATO"},   {"F", true, false, "NOMINATA"},
        {"M", false, false, "ELIMINATO"}, {"F", false, false, "ELIMINATA"},
        {"F", true, true, "NOMINATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gender << " active " << c.active);
        // Nominated is true in all cases, so the active flag alone decides which banner has to be
        // visible.
        RankedGuest person = guest("Sara", 2, c.active, true, c.isPlayer);
        person.entry.gender = c.gender;
        // A man's card first, so the words must change with the person shown.
        std::vector<RankedGuest> team = {guest("Marco", 1, c.active, true), person};
        CharacterScene& card = show(team, 1);
        // Shows the second person on the scene that is already open, without navigating, so the
        // words left by Marco's card have to be replaced in place.
        card.showCard(team, 2);
        engine::Text* word = c.active ? card.nominatedWordLabel() : card.eliminatedWordLabel();
        EXPECT_EQ(word->text(), c.word);
        // A new window shape builds the banners again, with the same word.
        g.harness().resize(750, 1334);
        g.settle();
        // Looked up again because the label fetched before the resize belongs to the banners that
        // were replaced.
        word = c.active ? card.nominatedWordLabel() : card.eliminatedWordLabel();
        EXPECT_EQ(word->text(), c.word);
        EXPECT_TRUE(c.active ? card.nominatedBanner()->isVisible
                             : card.eliminatedBanner()->isVisible);
        // Restores this shape so that the next case's 750x1334 is again a change that rebuilds the
        // banners.
        g.harness().resize(640, 960);
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
}

TEST_F(CharacterSceneTest, RankLineNameAndBarsOfTheGuestShown) {
    std::vector<RankedGuest> team = {guest("Marco", 1, true, false), guest("Sara", 2, true, true)};
    CharacterScene& card = show(team, 1);
    EXPECT_EQ(card.rankLabel()->text(), "Marco è al 1° POSTO");
    EXPECT_EQ(card.nameLabel()->text(), "Marco");
    // 13 leds: 60 % lights 7, 30 % lights 3, all 13 at 100 %.
    EXPECT_EQ(card.bar(0)->litCount(), 7);
    // The count rounds down: 13 leds at 60 % would be 7.8 and at 30 % 3.9, and a led that is only
    // partly reached stays dark.
    EXPECT_EQ(card.bar(1)->litCount(), 3);
    EXPECT_EQ(card.bar(2)->litCount(), 13);
    EXPECT_EQ(card.bar(0)->numLeds, 13);
    // One showing counts once; the frames that run while the game settles must not log it again.
    EXPECT_EQ(g.analytics().count("showCharacterStatus"), 1);
}

TEST_F(CharacterSceneTest, PlayersCardShowsThePlayersOwnNameAndPicture) {
    for (bool nominated : {false, true}) {
        SCOPED_TRACE(nominated);
        // The record says "Tu", yet the texts below expect "Giulia": for the player, name and
        // picture do not come from the record's name. The rank is the record's order, 4, and not
        // the place in this team of one.
        CharacterScene& card = show({guest("Tu", 4, true, nominated, true)}, 1);
        EXPECT_EQ(card.nameLabel()->text(), "Giulia");
        EXPECT_EQ(card.rankLabel()->text(), "Giulia è al 4° POSTO");
        EXPECT_TRUE(card.portraitFile().ends_with("avatar.png")) << card.portraitFile();
        EXPECT_EQ(card.nominatedBanner()->isVisible, nominated);
        EXPECT_FALSE(card.eliminatedBanner()->isVisible);
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
}

TEST_F(CharacterSceneTest, TheLedBarsAreDrawnAtTheirOwnSizeOf52By13) {
    CharacterScene& card = show({guest("Marco", 1, true, false)}, 1);
    // The bars have 7, 3 and 13 leds lit, yet all three must span the same width, so the dark leds
    // count towards the bounds too.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // 13 leds 4 points apart, the last one 3 wide: 51 of the bar's 52 points are lit area.
        const engine::Bounds b = card.bar(i)->contentBounds();
        EXPECT_NEAR(b.xMax - b.xMin, 12 * LedBar::LED_STEP + LedBar::LED_WIDTH, 0.01);
        EXPECT_NEAR(b.yMax - b.yMin, 13, 0.01);
    }
}

TEST_F(CharacterSceneTest, ALongStoredNameIsShortenedOnTheCardAndTheRankLine) {
    game().store().renameCurrentUser(std::string(3000, 'w'), "F");
    CharacterScene& card = show({guest("Tu", 2, true, false, true)}, 1);
    // The 3000 letters come down to 13 and an ellipsis, with the first letter made a capital.
    const std::string shown = "W" + std::string(12, 'w') + "\u2026";
    EXPECT_EQ(card.nameLabel()->text(), shown);
    EXPECT_EQ(card.rankLabel()->text(), shown + " è al 2° POSTO");
    const float width = g.game().display().actualContentWidth();
    // The lower bound catches a label that collapsed to almost nothing, the upper one a label
    // wider than the visible screen.
    for (engine::Text* t : {card.nameLabel(), card.rankLabel()}) {
        const engine::Bounds b = t->contentBounds();
        EXPECT_GT(b.xMax - b.xMin, 20) << t->text();
        EXPECT_LE(b.xMax - b.xMin, width) << t->text();
    }
}

TEST_F(CharacterSceneTest, EachShowingReplacesThePortraitPodiumAndSymbol) {
    std::vector<RankedGuest> team = {guest("Marco", 1, true, false), guest("Sara", 2, true, false)};
    team[1].entry.gender = "F";
    // Both guests come up twice, so a portrait left over from an earlier showing would raise the
    // count above 1.
    for (int index : {1, 2, 1, 2}) {
        CharacterScene& card = show(team, index);
        EXPECT_EQ(countNamed(card.view(), "portrait"), 1);
        EXPECT_TRUE(card.portraitFile().ends_with(team[size_t(index - 1)].entry.name + ".png"));
        // Pictures that were never written leave a clear rectangle of the portrait's size.
        auto* portrait = dynamic_cast<engine::Rect*>(card.portrait());
        ASSERT_NE(portrait, nullptr);
        EXPECT_FLOAT_EQ(portrait->width(), CharacterScene::PORTRAIT_W);
        EXPECT_FLOAT_EQ(portrait->fillColor.a, 0);
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
}

TEST_F(CharacterSceneTest, BackGoesToTheHouseAndAnOutOfRangeIndexShowsNothingWrong) {
    // Index 5 in a team of one must still open the scene, with nobody shown and a back button that
    // works.
    CharacterScene& card = show({guest("Marco", 1, true, false)}, 5);
    EXPECT_EQ(card.shown(), nullptr);
    engine::DisplayObject* back = g.find("backButton");
    ASSERT_NE(back, nullptr);
    engine::Bounds b = back->contentBounds();
    // Taps the middle of the button's bounds on screen, so the touch itself has to reach it.
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "MainScene");
}

// The card keeps to the canvas; the back button, the rank line and the banner keep to the visible
// edges, which move when the window changes shape (here while a nominated guest is shown).
TEST_F(CharacterSceneTest, AResizedWindowMovesTheEdgePiecesWithTheEdges) {
    // This reference is used across all three resizes, so the scene object has to live through
    // them.
    CharacterScene& s = show({guest("Marco", 1, true, true)}, 1);
    for (auto [w, h] : {std::pair{560, 1000}, std::pair{750, 1334}, std::pair{640, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        g.harness().resize(w, h);
        g.advance(20);
        engine::Display& d = game().display();
        // The y axis grows downwards: the origin is the visible top edge, and adding the visible
        // height gives the bottom.
        const float left = d.screenOriginX(), bottom = d.screenOriginY() + d.actualContentHeight();
        engine::Bounds back = g.find("backButton")->contentBounds();
        EXPECT_NEAR(back.xMin, left + 6, 1);
        EXPECT_NEAR(back.yMax, bottom - 6, 1);
        EXPECT_NEAR(s.rankLabel()->y, bottom - 120, 0.01);
        EXPECT_TRUE(s.nominatedBanner()->isVisible);
        EXPECT_FALSE(s.eliminatedBanner()->isVisible);
        EXPECT_NEAR(s.nominatedBanner()->contentBounds().width(), d.actualContentWidth(), 1);
        // A resize that added a new banner without removing the old one would give 2 here.
        EXPECT_EQ(g.harness().findAll("nominatedBanner").size(), 1u);
    }
}

}  // namespace
}  // namespace quivera::testing
