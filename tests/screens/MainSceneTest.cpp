// The house screen on the headless game: its counters, badge, diary, ranking strip, timeline and
// the ways out, with an edition set up in the store as the creator and team screens leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "lang/StringTable.h"
#include "managers/HelpManager.h"
#include "screens/CharacterScene.h"
#include "screens/MainScene.h"
#include "support/GameHarness.h"
#include "utilities/utils.h"

namespace quivera::testing {
namespace {

// One game day in the units of the wall clock. Day n begins at start + (n - 1) * 8640, so the last
// day, 100, begins 855360 after the start.
constexpr int64_t VIRTUAL_DAY = 8640;

// The state is written straight into the store, and the house is not entered here: each test first
// changes what it needs and then calls enterHouse(), because the screen reads the store on
// arrival.
class MainSceneTest : public ::testing::Test {
protected:
    // The counters test calls this again for each case, so it must give the same state from any
    // earlier one. The reset comes first, as everything after it writes into the new game.
    void SetUp() override {
        game().time().resetGame();
        game().store().renameCurrentUser("Giulia", "F");
        game().time().maximizeEnergy();
        // The team is nineteen housemates, which with the player makes the twenty guests that the
        // counters and the strip are checked against.
        for (const TeamMember& m : game().rules().getTeamParameters("F", "Giulia"))
            game().store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
        // Nobody in the house can outscore a player at the top of every statistic.
        setPlayerStats(100);
        // This sets the start time from which the tests that move the wall clock work out their
        // days.
        game().store().setStartGame();
        // Without this mark the first visit would start the tutorial, as
        // FirstVisitEverStartsTheHouseTutorial shows by deleting it.
        game().store().addHelpShown("MainScene");
        // The unread count is held by the application object and not read from the store, so it is
        // cleared on its own.
        game().application().unreadDiaryEvents = 0;
    }

    Game& game() { return g.game(); }
    void setPlayerStats(int v) {
        game().store().setSimpatia(v);
        game().store().setFascino(v);
        game().store().setPopolarita(v);
    }
    void enterHouse() {
        game().scenes().gotoScene("MainScene");
        g.settle();
    }
    // The scene object survives the trip, but its arrival code runs again and reads the store
    // anew. Tests use this to make a change show without building the house again.
    void leaveAndComeBack() {
        game().scenes().gotoScene("StartScene");
        g.settle();
        enterHouse();
    }
    // The scene is looked up on each call, so the reference is right even after a purge has made a
    // new one. It exists only once the house has been entered.
    MainScene& house() {
        auto* s = dynamic_cast<MainScene*>(game().scenes().getScene("MainScene"));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    std::vector<Opponent> housemates() { return game().store().getActiveOpponents(); }
    // The bounds are in screen coordinates, so the tap still hits an object that has moved with
    // the diary slide or a scrolled strip. A failed ASSERT here leaves only this helper, and the
    // test goes on.
    void tapCentre(engine::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Bounds b = obj->contentBounds();
        g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    GameHarness g;
};

// The player counts as a guest and as a nominee. In the third case 20 - 3 leaves 17 guests, and
// two housemates plus the player make 3 nominees. A count of one takes the singular word.
TEST_F(MainSceneTest, CountersReadThePeopleInTheHouse) {
    struct Case {
        int eliminated, nominatedHousemates;
        bool playerNominated;
        const char *guests, *nominated, *eliminatedText;
    };
    const Case cases[] = {
        {0, 0, false, "20 CONCORRENTI", "0 NOMINATI", "0 ELIMINATI"},
        {1, 0, true, "19 CONCORRENTI", "1 NOMINATO", "1 ELIMINATO"},
        {3, 2, true, "17 CONCORRENTI", "3 NOMINATI", "3 ELIMINATI"},
    };
    enterHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guests);
        SetUp();
        std::vector<Opponent> mates = housemates();
        // Housemates leave from the end of the list and are nominated from its front, so with 3
        // and 2 out of nineteen nobody is both.
        for (int i = 0; i < c.eliminated; ++i)
            game().store().deactivateOpponent(mates[mates.size() - 1 - i].name);
        for (int i = 0; i < c.nominatedHousemates; ++i)
            game().store().setOpponentNominated(mates[i].name);
        if (c.playerNominated) game().store().setUserNominated();
        // The alert of a fresh nomination is not what this test looks at.
        game().application().hasNotifiedNomination = true;
        leaveAndComeBack();
        EXPECT_EQ(house().guestsLabel()->text(), c.guests);
        EXPECT_EQ(house().nominatedLabel()->text(), c.nominated);
        EXPECT_EQ(house().eliminatedLabel()->text(), c.eliminatedText);
    }
}

// On the last day a nominated player is told of both, one dialog after the other.
TEST_F(MainSceneTest, TheLastDaysAlertWaitsForTheNominationNotice) {
    // Day 1 begins at the start time itself, so 99 whole days later it is day 100.
    g.harness().wallClock().set(game().store().getStartGameTime() + 99 * VIRTUAL_DAY);
    ASSERT_TRUE(game().time().isLastDay());
    game().store().setUserNominated();
    game().application().hasNotifiedNomination = false;
    enterHouse();
    // The nomination notice is a scene overlay, while the last day's message is a native alert.
    // They are separate mechanisms, so nothing but the house's own ordering keeps one from
    // covering the other.
    ASSERT_EQ(game().scenes().overlayName(), quivera::sceneName(SceneId::Alert));
    EXPECT_FALSE(g.alert().isShowing()) << "no alert over the notice";
    // The player stands first here: the notice claims nobody has overtaken her.
    const std::string notice = game().strings().text("USER_NOMINATED_ALERTMESSAGE");
    EXPECT_NE(g.findText(notice), nullptr);
    EXPECT_EQ(notice.find("superato"), std::string::npos);
    // Closing the notice is what lets the waiting alert through.
    game().scenes().hideOverlay();
    g.settle();
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, game().strings().text("GAMEWILLEND_ALERTTITLE"));
    // Exactly one alert in the whole visit: the notice did not also come as an alert, and the last
    // day's message was not shown twice.
    EXPECT_EQ(g.alert().shown.size(), 1u);
}

TEST_F(MainSceneTest, TopBarAndStatisticsShowTheStoreOnArrival) {
    game().store().setCoins(1500);
    // Energy is shown in whole hundreds with the rest dropped, so 399 reads as 3 of 5 and not 4.
    game().store().setEnergy(399);
    game().store().setPopolarita(30);
    game().store().setFascino(55);
    game().store().setSimpatia(100);
    enterHouse();
    EXPECT_EQ(house().topBar()->energyLabel->text(), "3/5");
    EXPECT_EQ(house().topBar()->coinsLabel->text(), "1.500");
    // Statistics run from 0 to 100 and each bar has 13 lights, so a value is turned into a
    // fraction first: 30 becomes 0.30, and 100 lights all 13.
    EXPECT_EQ(house().axis("popolarita")->bar->litCount(), LedBar::litCountFor(0.30, 13));
    EXPECT_EQ(house().axis("fascino")->bar->litCount(), LedBar::litCountFor(0.55, 13));
    EXPECT_EQ(house().axis("simpatia")->bar->litCount(), 13);
    EXPECT_TRUE(house().topBar()->isStarted());

    // A store overlay that ends changes the counters under it at once.
    game().store().setCoins(10999);
    // Any overlay will do to stand for the store: its end over the house is what makes the top bar
    // read the coins again, with no new arrival.
    game().navigator().show(AlertArgs{.title = "x"});
    g.settle();
    game().scenes().hideOverlay();
    g.settle();
    EXPECT_EQ(house().topBar()->coinsLabel->text(), "10.999");

    game().scenes().gotoScene("StartScene");
    g.settle();
    EXPECT_FALSE(house().topBar()->isStarted()) << "the countdown stops while the house is away";
}

// The badge shows the count up to 19 and an exclamation mark from 20 on, so 19 and 20 are the
// cases on either side of the limit.
TEST_F(MainSceneTest, UnreadBadge) {
    struct Case {
        int unread;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {0, false, ""}, {1, true, "1"}, {19, true, "19"}, {20, true, "!"}, {57, true, "!"}};
    enterHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unread);
        // Changing the number does not redraw the badge by itself; the return to the house does.
        game().application().unreadDiaryEvents = c.unread;
        leaveAndComeBack();
        EXPECT_EQ(house().badge()->isVisible, c.shown);
        EXPECT_EQ(house().badgeLabel()->isVisible, c.shown);
        if (c.shown) {
            EXPECT_EQ(house().badgeLabel()->text(), c.text);
        }
    }
}

TEST_F(MainSceneTest, OpeningTheDiarySlidesTheScreenAndClearsTheBadge) {
    game().application().unreadDiaryEvents = 4;
    enterHouse();
    ASSERT_TRUE(house().badge()->isVisible);

    tapCentre(g.find("diaryButton"));
    // After 150 ms the slide must still be under way, strictly between its two ends; the 300 ms
    // that follow are enough to finish it.
    g.advance(150);
    EXPECT_GT(house().screen()->x, 0);
    EXPECT_LT(house().screen()->x, MainScene::DIARY_WIDTH);
    g.advance(300);
    EXPECT_FLOAT_EQ(house().screen()->x, MainScene::DIARY_WIDTH);
    EXPECT_TRUE(house().isDiaryOpen());
    EXPECT_FALSE(house().badge()->isVisible);
    // Opening the diary clears the count itself and not just the badge, otherwise the next arrival
    // would show the badge again.
    EXPECT_EQ(game().application().unreadDiaryEvents, 0);
    EXPECT_EQ(g.analytics().count("diario"), 1);

    // The house comes back as it was left, with no badge until something new is written.
    leaveAndComeBack();
    EXPECT_TRUE(house().isDiaryOpen());
    EXPECT_FLOAT_EQ(house().screen()->x, MainScene::DIARY_WIDTH);
    EXPECT_FALSE(house().badge()->isVisible);

    // The button has moved with the screen; closing logs nothing more.
    tapCentre(g.find("diaryButton"));
    g.advance(400);
    EXPECT_FLOAT_EQ(house().screen()->x, 0);
    EXPECT_FALSE(house().isDiaryOpen());
    EXPECT_EQ(g.analytics().count("diario"), 1);
}

// At 100 ms the slide is still moving. Leaving must put the screen at the end of its slide, or the
// house would come back with the diary half open.
TEST_F(MainSceneTest, LeavingMidSlideEndsTheSlideWhereItWasGoing) {
    enterHouse();
    house().toggleDiary();
    g.advance(100);
    game().scenes().gotoScene("StartScene");
    g.settle();
    EXPECT_FLOAT_EQ(house().screen()->x, MainScene::DIARY_WIDTH);
}

TEST_F(MainSceneTest, DiaryListsTheNewestTwentyEntriesNewestFirst) {
    std::vector<Opponent> mates = housemates();
    // 25 entries over days 1 to 5, the player's on even numbers.
    for (int i = 1; i <= 25; ++i) {
        // Integer division puts five entries on each day: 1 to 5 give day 1, 6 gives 10 / 5 = 2,
        // and 25 gives 29 / 5 = 5.
        const int day = (i + 4) / 5;
        if (i % 2 == 0)
            game().store().addUserDiarioEntry("player " + std::to_string(i), day);
        else
            game().store().addOpponentDiarioEntry("mate " + std::to_string(i), day, mates[0].name);
    }
    enterHouse();
    engine::TableView* list = house().diaryList();
    ASSERT_EQ(list->getNumRows(), 20);

    auto rowText = [&](int i, const char* name) {
        auto* t = dynamic_cast<engine::Text*>(list->getRowAtIndex(i)->find(name));
        return t ? t->text() : std::string("<none>");
    };
    // Row r shows entry 26 - r, so row 1 is entry 25 of day 5 and row 20 is entry 6 of day 2.
    // Entries 1 to 5 fall off the end.
    EXPECT_EQ(rowText(1, "rowDay"), "5° GIORNO");
    EXPECT_EQ(rowText(1, "rowText"), "mate 25");
    EXPECT_EQ(rowText(2, "rowText"), "player 24");
    EXPECT_EQ(rowText(20, "rowText"), "player 6");
    EXPECT_EQ(rowText(20, "rowDay"), "2° GIORNO");

    auto background = [&](int i) {
        return static_cast<engine::Rect*>(list->getRowAtIndex(i)->find("rowBackground"))->fillColor;
    };
    // Row 2 is entry 24, an even one and so the player's, and takes the player's colour. Row 1
    // belongs to a housemate and stays white.
    EXPECT_EQ(background(2), MainScene::PLAYER_ROW_COLOR);
    EXPECT_EQ(background(1), (engine::Color{1, 1, 1, 1}));
    // Faces that were never drawn leave the coloured square empty; the row is still there.
    EXPECT_EQ(list->getRowAtIndex(1)->find("rowFace"), nullptr);
}

TEST_F(MainSceneTest, TheNamePlateShowsTheNameInCapitalsAndShortensALongOne) {
    struct Case {
        std::string stored;
        std::string plate;
    };
    const std::vector<Case> cases = {
        {"Giulia", "GIULIA"},
        {"niccolò", "NICCOLÒ"},
        {"élodie çà", "ÉLODIE ÇÀ"},
        {std::string(3000, 'w'), std::string(13, 'W') + "\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        game().store().renameCurrentUser(c.stored, "F");
        // The purge makes the next visit build the plate from the new name. Each round ends on the
        // start screen, so the house is never the current scene when it is purged.
        game().scenes().purgeScene("MainScene");
        enterHouse();
        auto* plate = dynamic_cast<engine::Text*>(g.find("playerName"));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->text(), c.plate);
        const engine::Bounds b = plate->contentBounds();
        // The lower limit catches a plate whose text has shrunk to nothing, which the upper limit
        // alone would let pass.
        EXPECT_GT(b.xMax - b.xMin, 20);
        EXPECT_LE(b.xMax - b.xMin, 130) << "inside the plate";
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
}

TEST_F(MainSceneTest, ADiaryRowShortensALongNameAndStaysInsideItsPanel) {
    const std::string name(10000, 'w');
    game().store().renameCurrentUser(name, "F");  // writes the welcome entry
    enterHouse();
    engine::TableView* list = house().diaryList();
    ASSERT_GE(list->getNumRows(), 1);
    auto* text = dynamic_cast<engine::Text*>(list->getRowAtIndex(1)->find("rowText"));
    ASSERT_NE(text, nullptr);
    // The cut falls after 13 characters, as on the name plate, but here only the first letter is a
    // capital. The space after the ellipsis shows that the sentence goes on behind the shortened
    // name.
    EXPECT_TRUE(text->text().starts_with("W" + std::string(12, 'w') + "\u2026 ")) << text->text();
    EXPECT_LE(text->lines().size(), 4u);
    const engine::Bounds row = list->getRowAtIndex(1)->contentBounds();
    const engine::Bounds b = text->contentBounds();
    EXPECT_LE(b.xMax, row.xMax);
    EXPECT_LE(b.yMax, row.yMax);
}

// Every text the game writes into the diary, after the widest name a housemate can have, in one
// size for all rows and inside the row's three lines.
TEST_F(MainSceneTest, EveryDiaryRowUsesOneSizeAndTheLongestEntryFits) {
    std::vector<std::string> texts;
    // The texts come from the string tables of both languages and are chosen by key, so a new
    // message under one of these prefixes is measured without touching the test.
    for (const StringTable* table : {&englishStrings(), &italianStrings()})
        for (const auto& [key, text] : table->texts)
            if (key.starts_with("DIARIOMESSAGE_") || key.starts_with("WELCOME_MESSAGE_") ||
                key == "OPPONENT_ELIMINATED" || key == "USER_NOMINATED")
                texts.push_back(text);
    // If the keys were renamed and the filter matched next to nothing, the loops below would pass
    // without checking anything; this stops the test instead.
    ASSERT_GT(texts.size(), 20u);
    const std::string name(utils::MAX_NAME_CHARACTERS, 'W');
    // Two short entries too: they must not keep a larger size than the long ones.
    texts.push_back("ok");
    texts.push_back("ha vinto.");
    std::optional<float> size;
    // The diary shows the newest twenty: the texts go in twenty at a time.
    for (size_t from = 0; from < texts.size(); from += 20) {
        // The last batch may be short: 45 texts would go in as 20, 20 and 5.
        const size_t to = std::min(texts.size(), from + 20);
        for (size_t i = from; i < to; ++i)
            game().store().addOpponentDiarioEntry(name + " " + texts[i], 1, name);
        leaveAndComeBack();
        engine::TableView* list = house().diaryList();
        // Older entries may fill the list below the batch. The newest come first, so rows 1 to to
        // - from are exactly the texts just added.
        ASSERT_GE(list->getNumRows(), int(to - from));
        for (int r = 1; r <= int(to - from); ++r) {
            engine::TableRow* row = list->getRowAtIndex(r);
            ASSERT_NE(row, nullptr);
            auto* text = dynamic_cast<engine::Text*>(row->find("rowText"));
            ASSERT_NE(text, nullptr);
            SCOPED_TRACE(text->text());
            // The first row met sets the size, and every later row in all the batches is held to
            // it.
            if (!size) size = text->fontSize();
            EXPECT_FLOAT_EQ(text->fontSize(), *size);
            EXPECT_LE(text->lines().size(), 4u);
            const engine::Bounds rb = row->contentBounds(), b = text->contentBounds();
            EXPECT_LE(b.xMax, rb.xMax);
            EXPECT_LE(b.yMax, rb.yMax);
        }
    }
}

TEST_F(MainSceneTest, DrawingTheDiaryRowsTakesNothingFromTheGamesSeededDraws) {
    std::vector<Opponent> mates = housemates();
    for (int i = 1; i <= 6; ++i)
        game().store().addOpponentDiarioEntry("mate " + std::to_string(i), 1, mates[0].name);
    enterHouse();
    ASSERT_GE(house().diaryList()->getNumRows(), 6);
    // This is a copy of the generator, not a reference. If reloading the rows drew even one number
    // from the game's own, the two would be out of step and the next values would differ.
    engine::Random before = game().random();
    house().diaryList()->reloadData();
    EXPECT_EQ(game().random().next(), before.next());
}

TEST_F(MainSceneTest, ComingBackToTheHouseTakesNothingFromTheGamesSeededDraws) {
    enterHouse();
    ASSERT_FALSE(house().tiles().empty());
    const MainScene* first = &house();
    // Each arrival builds the guest strip again, tile colours and all.
    engine::Random before = game().random();
    // The generator was copied after the first visit, so the draw that picks the room is already
    // behind it. The pointer check then makes sure that no second house was built, since that
    // would draw a room again and blur the result.
    leaveAndComeBack();
    ASSERT_EQ(&house(), first) << "the house was built anew, so its room was drawn again";
    EXPECT_EQ(game().random().next(), before.next());
}

TEST_F(MainSceneTest, StripRanksEveryGuestAndStatusLineGivesThePlayersPlace) {
    // This undoes the full marks given by the set-up. With a single point the player beats only
    // the housemate brought down to zero and so takes place 19 of 20.
    setPlayerStats(0);
    // The player falls below every housemate but one, who is given nothing.
    std::vector<Opponent> mates = housemates();
    const std::string last = mates.back().name;
    game().store().setOpponentSimpatia(last, 0);
    game().store().setOpponentFascino(last, 0);
    game().store().setOpponentPopolarita(last, 0);
    game().store().setSimpatia(1);
    game().application().hasNotifiedNomination = true;
    enterHouse();

    const auto& tiles = house().tiles();
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(house().playerRank(), 19);
    EXPECT_EQ(house().statusLine()->text(), "SEI AL 19° POSTO");
    // Places count from 1 and the vector from 0, so place 19 is tiles[18].
    EXPECT_TRUE(tiles[18]->record.isPlayer);
    EXPECT_EQ(tiles[18]->nameLabel->text(), "Tu");
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->guestId, int(i) + 1);
        ASSERT_TRUE(tiles[i]->rankLabel);
        EXPECT_EQ(tiles[i]->rankLabel->text(), std::to_string(i + 1));
    }
    // Tiles stand 76 points apart from 5 points in.
    EXPECT_FLOAT_EQ(tiles[0]->x, 5 + 37);
    // The first tile is at 42 and tile i at 42 + 76 * i, which puts tiles[3] at 270.
    EXPECT_FLOAT_EQ(tiles[3]->x - tiles[2]->x, 76);
}

// Being active is weighed before the score: the housemate goes to the end of the strip whatever
// the total. The strip keeps all twenty tiles, while the guest counter drops to 19.
TEST_F(MainSceneTest, EliminatedHousematesComeLastGreyedAndWithoutBadge) {
    std::vector<Opponent> mates = housemates();
    game().store().deactivateOpponent(mates.front().name);  // the leader leaves all the same
    enterHouse();
    const auto& tiles = house().tiles();
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles.back()->record.name, mates.front().name);
    EXPECT_FALSE(tiles.back()->record.active);
    EXPECT_EQ(tiles.back()->badge, nullptr);
    EXPECT_EQ(house().guestsLabel()->text(), "19 CONCORRENTI");
}

TEST_F(MainSceneTest, PlayersFigureAndTileBothOpenThePlayersCard) {
    // With the set-up's full marks the player would stand first, and a card that always showed
    // place 1 would pass. A low score makes the rank worth comparing.
    setPlayerStats(0);
    game().store().setSimpatia(1);
    game().application().hasNotifiedNomination = true;
    enterHouse();
    const int rank = house().playerRank();
    ASSERT_GT(rank, 1);

    // Both ways in are held to the same card: the player's entry with the rank read from the house
    // beforehand. It settles first, because the tap has only just asked for the change of scene.
    auto expectPlayersCard = [&] {
        g.settle();
        ASSERT_EQ(game().scenes().currentSceneName(), "CharacterScene");
        auto* card = dynamic_cast<CharacterScene*>(game().scenes().getScene("CharacterScene"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->shown(), nullptr);
        EXPECT_TRUE(card->shown()->entry.isPlayer);
        EXPECT_EQ(card->shown()->order, rank);
        EXPECT_EQ(card->nameLabel()->text(), "Giulia");
    };
    tapCentre(house().playerFigure());
    expectPlayersCard();

    tapCentre(g.find("backButton"));
    g.settle();
    ASSERT_EQ(game().scenes().currentSceneName(), "MainScene");
    // The player's tile is off the strip's visible part: scroll it into view first.
    GuestTile* tile = house().tiles()[size_t(rank - 1)].get();
    // The strip's position is the offset of its content, so moving left is negative. Bringing a
    // tile at 1410 to 160, the middle of the 320-point screen, takes -1250.
    house().guestStrip()->scrollToPosition(-(tile->x - 160), 0, 0, nullptr);
    g.advance(50);
    tapCentre(tile);
    expectPlayersCard();
}

TEST_F(MainSceneTest, HousemateTileOpensThatHousematesCard) {
    enterHouse();
    // The set-up leaves the player at the head of the strip, so index 1 is a housemate, shown on
    // the card as order 2.
    tapCentre(house().tiles()[1].get());
    g.settle();
    auto* card = dynamic_cast<CharacterScene*>(game().scenes().getScene("CharacterScene"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->shown(), nullptr);
    EXPECT_EQ(card->shown()->order, 2);
    // The strip and the chart must share one order, since the same index is used for both.
    EXPECT_EQ(card->shown()->entry.name, house().chart()[1].entry.name);
}

// A finger on a diary row darkens it at once; lifting it opens the card of the housemate the
// entry tells of, as that housemate's tile does.
TEST_F(MainSceneTest, ADiaryRowShowsAPressAndOpensItsHousematesCard) {
    const std::string mate = housemates()[3].name;
    game().store().addOpponentDiarioEntry(mate + " ha vinto la sfida", 1, mate);
    enterHouse();
    house().toggleDiary();
    g.settle();
    engine::TableRow* row = house().diaryList()->getRowAtIndex(1);
    ASSERT_NE(row, nullptr);
    auto* back = dynamic_cast<engine::Rect*>(row->find("rowBackground"));
    ASSERT_NE(back, nullptr);
    engine::Bounds b = row->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    const float before = back->fillColor.g;
    // The touch is sent in two parts with no frame between them, so the row has to darken in the
    // touch handler itself and get its exact colour back on release.
    g.harness().touch(engine::TouchPhase::Began, x, y);
    EXPECT_LT(back->fillColor.g, before);
    g.harness().touch(engine::TouchPhase::Ended, x, y);
    EXPECT_EQ(back->fillColor.g, before);
    g.settle();
    ASSERT_EQ(game().scenes().currentSceneName(), "CharacterScene");
    auto* card = dynamic_cast<CharacterScene*>(game().scenes().getScene("CharacterScene"));
    ASSERT_NE(card->shown(), nullptr);
    EXPECT_EQ(card->shown()->entry.name, mate);
}

// A touch that stops the gliding diary only stops it; the next tap opens the row's card.
TEST_F(MainSceneTest, ATouchThatStopsTheGlidingDiaryOpensNothing) {
    const std::string mate = housemates()[0].name;
    for (int i = 1; i <= 20; ++i)
        game().store().addOpponentDiarioEntry(mate + " entry " + std::to_string(i), 1, mate);
    enterHouse();
    house().toggleDiary();
    g.settle();
    engine::Bounds list = house().diaryList()->contentBounds();
    const float x = (list.xMin + list.xMax) / 2, y0 = list.yMax - 60;
    // A 200-point pull in 100 ms leaves the list gliding after the finger lifts, and three frames
    // are too few for it to stop, so the next tap lands on a moving list.
    g.harness().drag(x, y0, x, y0 - 200, 100);
    g.harness().frames(3);
    g.tap(x, y0 - 100);
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "MainScene");
    // The same tap at the same place now opens a card. All twenty entries are about one housemate,
    // so it does not matter which row the glide left under the finger.
    g.tap(x, y0 - 100);
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "CharacterScene");
}

TEST_F(MainSceneTest, AHousemateTileShrinksWhilePressed) {
    enterHouse();
    GuestTile* tile = house().tiles()[0].get();
    engine::Bounds b = tile->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    g.harness().touch(engine::TouchPhase::Began, x, y);
    EXPECT_LT(tile->xScale, 1.f);
    // Dragging the strip makes it a scroll: the tile lets go.
    g.harness().touch(engine::TouchPhase::Moved, x - 40, y);
    // Once the strip takes over the touch, the tile goes back to full size at once, without
    // waiting for the finger to lift, and the release that follows opens no card.
    EXPECT_EQ(tile->xScale, 1.f);
    g.harness().touch(engine::TouchPhase::Ended, x - 40, y);
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "MainScene");
}

TEST_F(MainSceneTest, TimelineThumbFollowsTheDay) {
    struct Case {
        int day;
        float x;
    };
    // The base is 300 points wide and centred: its thumb runs from 18 to 302.
    const Case cases[] = {{1, 18 + 2.84f}, {50, 18 + 142}, {100, 302}};
    const int64_t start = game().store().getStartGameTime();
    enterHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // The first day starts at the start time with nothing added, hence c.day - 1.
        g.harness().wallClock().set(start + (c.day - 1) * VIRTUAL_DAY);
        ASSERT_EQ(game().time().getVirtualDay(), c.day);
        leaveAndComeBack();
        while (g.alert().isShowing()) g.alert().press(1);
        EXPECT_EQ(house().dayLabel()->text(), std::to_string(c.day));
        // The run from 18 to 302 is 284 points, or 2.84 a day: day 1 is at 20.84, day 50 at 160
        // and day 100 at 302.
        EXPECT_NEAR(house().timelineThumb()->x, c.x, 0.01);
    }
}

TEST_F(MainSceneTest, StatisticButtonsLogTheirAxisAndAskForTheActivities) {
    enterHouse();
    for (const char* axis : {"popolarita", "fascino", "simpatia"}) {
        SCOPED_TRACE(axis);
        tapCentre(house().axis(axis));
        g.settle();
        EXPECT_EQ(g.analytics().count(axis), 1);
        // Until the activities are in the build the request is dropped and the house stays.
        EXPECT_EQ(
            game().scenes().currentSceneName(),
            game().scenes().isRegistered("ActivitiesScene") ? "ActivitiesScene" : "MainScene");
        // When the tap has led to the activities, the house must be back before the next axis can
        // be tapped.
        if (game().scenes().currentSceneName() != "MainScene") enterHouse();
    }
}

TEST_F(MainSceneTest, EveryEnterLogsTheHub) {
    enterHouse();
    EXPECT_EQ(g.analytics().count("hub"), 1);
    leaveAndComeBack();
    // The event belongs to the arrival and not to the building of the scene, so a return to a
    // house that already exists is logged too.
    EXPECT_EQ(g.analytics().count("hub"), 2);
}

TEST_F(MainSceneTest, ComingBackReplacesTheStripAndRowsWithoutPilingUp) {
    enterHouse();
    leaveAndComeBack();
    // The baseline is taken after one return, when both screens have been shown and whatever they
    // load only once is already counted. Growth in the four rounds after it can only come from
    // something not released.
    const size_t textures = game().display().textures().liveCount();
    const int children = house().screen()->numChildren();
    for (int i = 0; i < 4; ++i) leaveAndComeBack();
    EXPECT_EQ(game().display().textures().liveCount(), textures);
    EXPECT_EQ(house().screen()->numChildren(), children);
    // Children count from 1. The strip is searched for by name, because the total alone would not
    // tell a doubled strip from another child gone missing.
    int strips = 0;
    for (int i = 1; i <= house().screen()->numChildren(); ++i)
        strips += house().screen()->child(i)->name == "guestStrip";
    EXPECT_EQ(strips, 1);
    // The rows must equal the store's entries, not a multiple of them. The set-up writes fewer
    // than twenty, so the diary's limit does not come into it.
    EXPECT_EQ(house().diaryList()->getNumRows(),
              static_cast<int>(game().store().getDiarioEntries().size()));
}

TEST_F(MainSceneTest, FirstVisitEverStartsTheHouseTutorial) {
    // The set-up marked the tutorial as seen; emptying the table makes this a first visit again.
    // The check after it confirms that the store reads the table and not a remembered answer.
    game().store().database().exec("DELETE FROM QV_HELPSHOWN");
    ASSERT_FALSE(game().store().hasHelpBeenShown("MainScene"));
    enterHouse();
    ASSERT_NE(game().help(), nullptr);
    EXPECT_EQ(game().help()->sceneId(), "MainScene");
    EXPECT_EQ(game().help()->step(), 1);
}

TEST_F(MainSceneTest, RoomIsDrawnOnceAndStaysForTheScenesLife) {
    enterHouse();
    // The room is picked at random, so the test holds to the range 1 to 4 and to the name that
    // goes with the number, never to a particular room.
    const int room = house().roomNumber();
    EXPECT_GE(room, 1);
    EXPECT_LE(room, 4);
    auto* name = dynamic_cast<engine::Text*>(g.find("roomName"));
    ASSERT_NE(name, nullptr);
    // Room numbers start at 1 and the list of names at 0.
    EXPECT_EQ(name->text(), game().rules().rooms()[size_t(room - 1)]);
    for (int i = 0; i < 5; ++i) leaveAndComeBack();
    EXPECT_EQ(house().roomNumber(), room);
}

// The house follows the window's shape, whether the change comes while it shows or while another
// screen does: its floor covers the visible screen and its bottom bar stands on the visible
// bottom (a house built once for 640 x 960 leaves a black band under its timeline at 560 x 1000),
// with the room, the open diary and the strip as they were.
TEST_F(MainSceneTest, AResizedWindowLaysTheHouseOutForItsNewShape) {
    enterHouse();
    const int room = house().roomNumber();
    house().toggleDiary();
    g.advance(400);
    // One set of checks serves both resizes. The limits are read from the display when it is
    // called, so they belong to the window's new shape.
    auto expectFitted = [&](const char* when) {
        SCOPED_TRACE(when);
        engine::Display& d = game().display();
        const float top = d.screenOriginY(), bottom = top + d.actualContentHeight();
        // A second screen by this name would mean that the old layout had been left under the new
        // one.
        EXPECT_EQ(g.harness().findAll("houseScreen").size(), 1u);
        auto* floor = dynamic_cast<engine::Rect*>(g.find("houseBackground"));
        ASSERT_NE(floor, nullptr);
        // A rectangle's y is its middle, so half the height each way gives its edges. They may
        // pass the visible screen but not fall short of it.
        EXPECT_LE(floor->y - floor->height() / 2, top);
        EXPECT_GE(floor->y + floor->height() / 2, bottom);
        ASSERT_NE(house().timelineThumb(), nullptr);
        EXPECT_NEAR(house().timelineThumb()->y, bottom - 13, 0.01);
        EXPECT_NEAR(house().statusLine()->y, bottom - 53, 10);
        EXPECT_EQ(house().roomNumber(), room);
        EXPECT_TRUE(house().isDiaryOpen());
        EXPECT_FLOAT_EQ(house().screen()->x, MainScene::DIARY_WIDTH);
        EXPECT_EQ(house().tiles().size(), 20u);
    };
    g.harness().resize(560, 1000);
    g.advance(50);
    expectFitted("resized while showing");

    game().scenes().gotoScene("StartScene");
    g.settle();
    // The change comes while the start screen shows, so the house can only meet it on its next
    // arrival.
    g.harness().resize(750, 1334);
    enterHouse();
    expectFitted("resized while away");
}

TEST_F(MainSceneTest, ShortScreensGetTheScaledRoomAndASmallerFigure) {
    // layoutFor() works from the visible area alone, given as left, top, width and height, so
    // shapes can be tried without resizing the window.
    const MainScene::Layout shortScreen = MainScene::layoutFor(0, 0, 320, 480);
    // This is a 750 x 1334 window at 320 points wide: 1334 * 320 / 750 is about 569.2. The 89.2
    // points beyond 480 are split evenly, which puts the top at -44.6.
    const MainScene::Layout tall = MainScene::layoutFor(0, -44.6f, 320, 569.2f);
    EXPECT_TRUE(shortScreen.shortScreen);
    EXPECT_FALSE(tall.shortScreen);
    // The short screen applies the 0.76 a second time, giving about 0.578.
    EXPECT_FLOAT_EQ(shortScreen.figureScale, 0.76f * 0.76f);
    EXPECT_FLOAT_EQ(tall.figureScale, 0.76f);
    // Heights are measured up from the visible bottom: 480 - 209 = 271 here, and -44.6 + 569.2 -
    // 236 = 288.6 for the feet below. Leaving out the negative top would put the tall screen's
    // figure 44.6 points too low.
    EXPECT_FLOAT_EQ(shortScreen.roomBottom, 480 - 209);
    EXPECT_FLOAT_EQ(tall.feetY, -44.6f + 569.2f - 236);
}

}  // namespace
}  // namespace quivera::testing
