// The result overlay: rows and verdict from the weights and the score, what it writes to the
// save file once, its buttons, and closing to the house.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/MinigameFixture.h"

namespace quivera::testing {
namespace {

using Row = MiniGameGameOverScene::Row;

// Joins each label and value into one string, so a failed comparison prints the rows as a player
// would read them.
std::vector<std::string> shown(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(r.label + " " + r.value);
    return out;
}

class ResultTest : public ::testing::Test {
protected:
    // Opens the result as the host does at the end of a play of this minigame.
    void finish(const std::string& gamename, int score, int level = 1) {
        // The host always runs the pairs game, whichever record the result is for: the overlay
        // depends only on what recordPlay() is given, so other minigames can be shown without
        // being played.
        const MinigameRecord& r = f.record(gamename);
        f.enterHost(f.record("memory"));
        // recordPlay() is an argument, so it has finished writing to the store before show() puts
        // the popup up. Its last value, 42, comes back as the duration in the analytics event.
        f.game().navigator().show(
            MinigameScene::recordPlay(playRecording(f.game()), r, score, level, 42),
            {.isModal = true});
        f.g.settle(500);
        ASSERT_NE(f.result(), nullptr);
    }

    // SDL's silent audio driver, so the mixer opens and the jingles can be heard by the tests;
    // made before the game, which opens the mixer.
    struct SilentAudio {
        SilentAudio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    } audio;
    MinigameFixture f;
};

TEST_F(ResultTest, SharingAuthorisedPostsASecondLaterOtherwiseTheFacebookButtonPosts) {
    // Both rounds share one game and one store, so the permission is set explicitly each time and
    // the log of posts is emptied before each result.
    for (bool authorised : {true, false}) {
        SCOPED_TRACE(authorised);
        if (authorised)
            f.game().store().grantFacebookAuth();
        else
            f.game().store().revokeFacebookAuth();
        f.g.analytics().clear();
        finish("memory", 100);  // half a second after the result opened
        EXPECT_EQ(f.g.analytics().count("facebookScorePost"), 0) << "nothing at once";
        // Together with the half second inside finish() this makes about 1100 ms, just past the
        // second after which an authorised post goes out.
        f.g.advance(600);
        EXPECT_EQ(f.g.analytics().count("facebookScorePost"), authorised ? 1 : 0);
        f.result()->onFacebookPressed();
        // Once posted, the button only says so; before, it posts.
        EXPECT_EQ(f.g.analytics().count("facebookScorePost"), 1);
        // Authorised, the post has already gone, so the button answers with an alert and the count
        // stays at 1. Otherwise the press itself raises it from 0 to 1 and no alert appears.
        EXPECT_EQ(f.g.alert().isShowing(), authorised);
        // The alert has to be answered before the next round opens another result.
        if (authorised) f.g.alert().press(1);
        f.scenes().hideOverlay();
        f.g.settle();
    }
}

TEST_F(ResultTest, ItsJinglePlaysFourHundredMillisecondsAfterItOpens) {
    // The jingles are heard through the sound hook, and the silent driver is there so that the
    // mixer opens for them.
    ASSERT_TRUE(f.game().mixer().isOpen());
    struct Case {
        int score;
        std::string jingle;
    };
    const Case cases[] = {
        {12500, EVENT_MINIGAME_GAMEOVER_POSITIVE},
        {0, EVENT_MINIGAME_GAMEOVER_NEGATIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        f.enterHost(f.record("memory"));
        std::vector<std::string> heard;
        f.game().sound().onEffect = [&](const std::string& e, const std::string&, int) {
            heard.push_back(e);
        };
        f.game().navigator().show(
            MinigameScene::recordPlay(playRecording(f.game()), f.record("memory"), c.score, 1, 0),
            {.isModal = true});
        // The two waits enclose the 400 ms: nothing at 360, the jingle by 440. Comparing the whole
        // list also proves that no other effect played.
        f.g.advance(360);
        EXPECT_TRUE(heard.empty());
        f.g.advance(80);
        EXPECT_EQ(heard, (std::vector<std::string>{c.jingle}));
        // The hook refers to `heard`, which ends with this round of the loop, so it is removed
        // before anything else can make a sound.
        f.game().sound().onEffect = nullptr;
        f.scenes().hideOverlay();
        f.g.settle();
    }
}

TEST_F(ResultTest, ItsDiaryEntryIsWrittenOnTheVirtualDayOfThePlay) {
    // Virtual days count from 1: two full days and 100 seconds after the start lie in day 3.
    f.g.harness().wallClock().advance(2 * TimeManager::SECONDS_PER_VIRTUAL_DAY + 100);
    ASSERT_EQ(f.game().time().getVirtualDay(f.game().time().now()), 3);
    finish("memory", 12500);
    const auto diary = f.game().store().getDiarioEntries();
    ASSERT_FALSE(diary.empty());
    // The newest entry comes first, so front() is the one this play has just written.
    EXPECT_EQ(diary.front().giorno, 3);
    EXPECT_TRUE(diary.front().isplayerentry);
    EXPECT_TRUE(diary.front().testo.starts_with(f.game().store().getCurrentUser().value_or("?")));
}

TEST_F(ResultTest, RowsAndVerdictFollowTheWeightsAndTheScore) {
    struct Case {
        const char* game;
        int score;
        std::vector<std::string> rows;
        const char* verdict;
    };
    // A row appears only for a statistic the minigame gives, so doors has no SIMPATIA. Gains are
    // cut down, not rounded: 2999 of 6000 points gives 10 * 0.4998 = 4 and 20 * 0.4998 = 9. A
    // negative score is shown as it is, but takes nothing from the statistics.
    const Case cases[] = {
        {"memory",
         12500,
         {"PUNTI 12500", "POPOLARITA' +5", "FASCINO +5", "SIMPATIA +5"},
         "BEN FATTO!"},
        {"doors", 6000, {"PUNTI 6000", "POPOLARITA' +10", "FASCINO +20"}, "PERFETTO!"},
        {"doors", 2999, {"PUNTI 2999", "POPOLARITA' +4", "FASCINO +9"}, "BEN FATTO!"},
        {"chat", 1400, {"PUNTI 1400", "FASCINO +0", "SIMPATIA +1"}, "BEN FATTO!"},
        {"memory", 0, {"PUNTI 0", "POPOLARITA' +0", "FASCINO +0", "SIMPATIA +0"}, "PECCATO!"},
        {"wink", -300, {"PUNTI -300", "POPOLARITA' +0", "FASCINO +0", "SIMPATIA +0"}, "PECCATO!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.score));
        const MinigameRecord& r = f.record(c.game);
        // Only works the gains out; nothing is written to the store, so the cases cannot affect
        // each other.
        MinigameGains g = computeMinigameGains(r, c.score);
        EXPECT_EQ(shown(MiniGameGameOverScene::rowsFor(r, c.score, g)), c.rows);
        EXPECT_EQ(g.verdict, c.verdict);
    }
}

TEST_F(ResultTest, ThePlayIsWrittenOnceBeforeThePopupShows) {
    // Close enough to the top for the gain of 5 to pass it: 97 + 5 = 102, which is held at 100.
    // The other two statistics go from 80 to 85.
    f.game().store().setFascino(97);
    // Totals are read beforehand and compared by difference, so whatever the fixture has already
    // stored does not matter.
    const int64_t total = f.game().store().getTotalMinigameScore();
    const size_t diary = f.game().store().getDiarioEntries().size();
    finish("memory", 12500, 3);
    EXPECT_EQ(f.game().store().getFascino(), 100) << "held at 100";
    EXPECT_EQ(f.game().store().getPopolarita(), 85);
    EXPECT_EQ(f.game().store().getSimpatia(), 85);
    EXPECT_EQ(f.game().store().getTotalMinigameScore(), total + 12500);
    EXPECT_EQ(f.game().store().getDiarioEntries().size(), diary + 1);
    EXPECT_TRUE(f.g.findText("BEN FATTO!"));
    // The gains were in the store before this wait. It only lets the count-up reach its last
    // value, as the full number is not on screen earlier.
    f.g.settle(1500);  // the points have counted up
    EXPECT_TRUE(f.g.findText("12500"));
    EXPECT_TRUE(f.g.findText("POPOLARITA'"));
    const auto& e = f.g.analytics().events.back();
    EXPECT_EQ(e.name, "memoryMinigameEnded");
    EXPECT_EQ(e.params.at("level"), "3");
    EXPECT_EQ(e.params.at("duration"), "42");

    // Looking and sharing write nothing more.
    f.result()->onTwitterPressed();
    f.result()->onLeaderboardPressed();
    // The play was booked when the result opened, so no button of the popup may add its score
    // again.
    EXPECT_EQ(f.game().store().getTotalMinigameScore(), total + 12500);
    // Two buttons were pressed but one message went out: the leaderboard shares nothing.
    ASSERT_EQ(f.g.share().messages.size(), 1u);
    EXPECT_EQ(f.g.share().messages[0],
              "Sto giocando con l'app del Quivera e ho fatto 12500 punti a MEMORY. Chi riesce a "
              "battermi?");
}

TEST_F(ResultTest, AZeroScoreLeavesTheStatisticsButStillCounts) {
    finish("memory", 0);
    // 80 is the value the edition starts with, so a score of 0 gave no gain and cost nothing
    // either.
    EXPECT_EQ(f.game().store().getFascino(), 80);
    EXPECT_TRUE(f.g.findText("PECCATO!"));
    const auto diary = f.game().store().getDiarioEntries();
    ASSERT_FALSE(diary.empty());
    const std::string text = diary.front().testo;
    // The entry can be either of two texts for a lost play, so both are accepted. The text is
    // searched for inside the entry, since the entry begins with the player's name.
    const bool negative =
        text.find(f.game().strings().text("DIARIOMESSAGE_MEMORY_NEGATIVE1")) != std::string::npos ||
        text.find(f.game().strings().text("DIARIOMESSAGE_MEMORY_NEGATIVE2")) != std::string::npos;
    EXPECT_TRUE(negative) << text;
}

TEST_F(ResultTest, WithSharingAuthorisedTheFacebookButtonOnlySaysItIsDone) {
    f.game().store().grantFacebookAuth();
    finish("memory", 100);
    f.result()->onFacebookPressed();
    ASSERT_TRUE(f.g.alert().isShowing());
    EXPECT_EQ(f.g.alert().shown.back().title, "Fatto!");
    f.g.alert().press(1);
}

TEST_F(ResultTest, ClosingGoesBackToTheHouse) {
    finish("memory", 500);
    tapNamed(f.g, "confirmButton");
    // A second tap straight after the first must not end the play twice: the house is still
    // reached and the event below is counted once.
    tapNamed(f.g, "confirmButton");
    f.g.settle();
    EXPECT_EQ(f.scenes().currentSceneName(), "MainScene");
    EXPECT_EQ(f.scenes().overlay(), nullptr);
    EXPECT_EQ(f.host(), nullptr) << "the house purges the host";
    EXPECT_EQ(f.g.analytics().count("memoryMinigameEnded"), 1);
}

// The values and bars of the popup's rows, top to bottom.
struct RowsOnScreen {
    std::vector<std::string> values;
    std::vector<float> fills;
};
// Reads the popup as it is drawn at this moment, so calls at different times show how the
// animation moves. If the rows are not found the result is empty, which fails the comparison
// rather than crashing.
RowsOnScreen rowsOnScreen(MiniGameGameOverScene& result) {
    RowsOnScreen out;
    auto* rows = dynamic_cast<engine::Group*>(result.popup()->find("resultRows"));
    if (!rows) return out;
    // Children are numbered from 1, so the last index is numChildren() itself.
    for (int i = 1; i <= rows->numChildren(); ++i) {
        auto* line = dynamic_cast<engine::Group*>(rows->child(i));
        if (!line) continue;
        if (auto* v = dynamic_cast<engine::Text*>(line->find("resultValue")))
            out.values.push_back(v->text());
        // The horizontal scale is the share filled, from 0 to 1. The points row has no bar, so
        // three values go with two fills.
        if (auto* bar = line->find("resultBar")) out.fills.push_back(bar->xScale);
    }
    return out;
}

// Expects an optional plus and then digits. On an empty text std::stoll throws, which fails the
// test.
long long number(const std::string& text) {
    return std::stoll(text[0] == '+' ? text.substr(1) : text);
}

// The points count up to the exact score, then each statistic's bar fills to its share of the
// weight while its gain counts up; afterwards nothing moves.
TEST_F(ResultTest, PointsCountUpAndTheStatisticRowsFillToTheirExactValues) {
    // Doors weighs popularity 10 and charm 20: 2999 of 6000 gives +4 (0.4) and +9 (0.45).
    f.enterHost(f.record("memory"));
    // Opened here and not through finish(), whose half second of settling would already be part of
    // the animation to be measured.
    f.game().navigator().show(
        MinigameScene::recordPlay(playRecording(f.game()), f.record("doors"), 2999, 1, 0),
        {.isModal = true});
    f.g.advance(1);
    ASSERT_NE(f.result(), nullptr);
    RowsOnScreen start = rowsOnScreen(*f.result());
    EXPECT_EQ(start.values, (std::vector<std::string>{"0", "+0", "+0"}));
    EXPECT_EQ(start.fills, (std::vector<float>{0, 0}));

    // A third of the way through the count the points must be strictly between 0 and 2999, while
    // the statistics have not begun.
    f.g.advance(MiniGameGameOverScene::COUNT_DELAY_MS + MiniGameGameOverScene::COUNT_MS / 3);
    RowsOnScreen mid = rowsOnScreen(*f.result());
    ASSERT_EQ(mid.values.size(), 3u);
    EXPECT_GT(number(mid.values[0]), 0);
    EXPECT_LT(number(mid.values[0]), 2999);
    EXPECT_EQ(mid.values[2], "+0") << "the rows wait for the points";

    f.g.advance(2000);
    RowsOnScreen end = rowsOnScreen(*f.result());
    EXPECT_EQ(end.values, (std::vector<std::string>{"2999", "+4", "+9"}));
    ASSERT_EQ(end.fills.size(), 2u);
    // The bars follow the whole gains shown beside them, 4 / 10 and 9 / 20, not the raw share 2999
    // / 6000, which is nearly 0.5.
    EXPECT_FLOAT_EQ(end.fills[0], 0.4f);
    EXPECT_FLOAT_EQ(end.fills[1], 0.45f);
    // A frame step or timer left in the scope would go on working for a popup that has nothing
    // more to show.
    EXPECT_EQ(f.result()->scope().frames().count(), 0u) << "done: no step left running";
    EXPECT_EQ(f.result()->scope().pendingCount(), 0u);
}

TEST_F(ResultTest, ClosingMidCountLeavesNothingRunning) {
    f.enterHost(f.record("memory"));
    f.g.settle();
    engine::App& app = f.g.harness().app();
    // The baseline is taken once the host has settled, so that any difference later comes from the
    // overlay alone.
    const size_t frames = app.enterFrame().count();
    f.game().navigator().show(
        MinigameScene::recordPlay(playRecording(f.game()), f.record("memory"), 12500, 1, 0),
        {.isModal = true});
    // Stops 100 ms into the count, when a frame step is active and the bar fills are still
    // waiting. The next two checks confirm this, as otherwise closing would have nothing to clean
    // up.
    f.g.advance(MiniGameGameOverScene::COUNT_DELAY_MS + 100);
    MiniGameGameOverScene* result = f.result();
    ASSERT_NE(result, nullptr);
    EXPECT_GT(app.enterFrame().count(), frames) << "counting";
    EXPECT_GT(result->scope().pendingCount(), 0u) << "the fills wait";
    // Hidden without an effect, so that no transition adds frame steps of its own to the number
    // compared below. `result` must not be used from here on.
    f.game().navigator().hide(engine::Effect::None, 0);
    f.g.advance(50);
    EXPECT_EQ(app.enterFrame().count(), frames) << "the count-up's step went with the overlay";
}

}  // namespace
}  // namespace quivera::testing
