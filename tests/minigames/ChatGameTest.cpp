// The chat game on its own and inside the host: the level table, the room, the conversation and
// its answer, a wrong icon, the ignored taps, the player's pause, the last level and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "managers/AvatarManager.h"
#include "minigames/ChatGame.h"
#include "minigames/MinigameFixture.h"
#include "minigames/MinigameRegistry.h"

namespace quivera::testing {
namespace {

// Plays the chat game with real taps on a clock the tests move by hand, and reads back its status,
// score, balloons and reported events. A play goes through a fixed cycle: the module is built
// paused, started, talks through its messages, then opens input, and each tap closes input again
// until the answer has risen and been judged. The helpers follow that cycle in order, so a test
// begins, listens and answers. The tests share one module slot, and a test that begins again first
// takes the old canvas off the stage.
TEST(ChatLevelsTest, SeventyThreeLevelsOfGrowingConversations) {
    struct Case {
        int from, to, length;
    };
    const Case cases[] = {{1, 2, 3},    {3, 5, 4},    {6, 8, 5},    {9, 11, 6},   {12, 15, 7},
                          {16, 19, 8},  {20, 23, 9},  {24, 27, 10}, {28, 31, 11}, {32, 35, 12},
                          {36, 39, 13}, {40, 43, 14}, {44, 47, 15}, {48, 51, 16}, {52, 55, 17},
                          {56, 59, 18}, {60, 63, 19}, {64, 73, 20}};
    ASSERT_EQ(ChatLevels::LEVELS.size(), 73u);
    for (const Case& c : cases)
        for (int l = c.from; l <= c.to; ++l) {
            SCOPED_TRACE(l);
            const ChatLevel& level = ChatLevels::LEVELS[l - 1];
            EXPECT_EQ(level.chatLength, c.length);
            EXPECT_EQ(level.symbols, 4);
            EXPECT_EQ(level.probability, (std::array<double, 3>{1, 0, 0}));
        }
}

class ChatGameTest : public ::testing::Test {
protected:
    ~ChatGameTest() override {
        // The canvas is taken off while the game and the module both still exist: this body runs
        // before the members are destroyed, and the module goes before the fixture because it is
        // declared after it.
        if (m_chat && m_chat->canvas()) m_chat->canvas()->removeSelf();
    }

    // A module of its own on the stage, level built and started: the housemate about to talk.
    ChatGame& begin(int level = 1) {
        m_chat = std::make_unique<ChatGame>(f.game().minigameServices());
        engine::GroupPtr canvas = m_chat->init(level);
        canvas->y = Minigame::BOARD_TOP;
        f.game().display().stage().insert(canvas);
        EXPECT_EQ(m_chat->status(), MinigameStatus::Paused);
        m_chat->start();
        // The extra 20 ms carry the clock safely over the start of the conversation. Tests that
        // time the messages exactly have to count them.
        f.g.advance(ChatGame::START_DELAY_MS + 20);
        EXPECT_EQ(m_chat->status(), MinigameStatus::Sequence);
        return *m_chat;
    }
    // The whole conversation said: input open.
    void listen() {
        // The 20 ms left over from begin() put this just after the last message, when input has
        // opened. A failed assertion here ends this helper but not the test that called it.
        f.g.advance(ChatGame::MESSAGE_PERIOD_MS * m_chat->level().chatLength);
        ASSERT_EQ(m_chat->status(), MinigameStatus::Input);
    }
    void tapButton(int k) {
        engine::DisplayObject* b = m_chat->button(k);
        ASSERT_NE(b, nullptr);
        // The tap goes to the middle of the button's bounds on screen and so takes the path of a
        // player's touch. The 20 ms after it are part of the helper's cost, which a test with its
        // own time count must add.
        engine::Bounds bounds = b->contentBounds();
        f.g.tap((bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2);
        f.g.advance(20);
    }
    // A tap and its judgement.
    void answer(int k) {
        tapButton(k);
        // With the 20 ms of tapButton() this ends 70 ms after the rise, when the answer has been
        // judged and, unless it ended the level or the play, input is open again.
        f.g.advance(ChatGame::RISE_MS + 50);
    }
    // Returns a button that exists and differs from the symbol: 2 for symbol 1, and 1 for symbols
    // 2, 3 and 4.
    int wrongFor(int symbol) const { return symbol == 1 ? 2 : 1; }

    MinigameFixture f;
    std::unique_ptr<ChatGame> m_chat;
};

TEST_F(ChatGameTest, TheLevelDealsFourOfTwentyTwoIconsAndOneIconMessages) {
    ChatGame& g = begin();
    // Sorted in a copy, since the order is the deal itself. Equality with 1 to 22 proves that each
    // icon is in the deal exactly once, while the messages below name their icons by button, 1 to
    // 4.
    std::vector<int> sorted = g.permutation();
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(22);
    for (int i = 0; i < 22; ++i) all[i] = i + 1;
    EXPECT_EQ(sorted, all);
    ASSERT_EQ(g.sequenceSymbols().size(), 3u);
    for (const auto& m : g.sequenceSymbols()) {
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(m[0] >= 1 && m[0] <= 4);
    }
    for (int k = 1; k <= 4; ++k) EXPECT_NE(g.button(k), nullptr);
    EXPECT_EQ(g.button(5), nullptr);
    EXPECT_FALSE(g.housemateBalloon()->isVisible);
    EXPECT_FALSE(g.playerBalloon()->isVisible);
}

TEST_F(ChatGameTest, TheHousemateSaysEachMessageInTheBalloonThenInputOpens) {
    ChatGame& g = begin();
    const auto seq = g.sequence();
    ASSERT_EQ(seq.size(), 3u);
    // Time since the conversation began: begin() left us 20 ms past it.
    uint64_t now = 20;
    // Takes a time counted from the start of the conversation and advances by the difference, so
    // rounding does not add up over the messages. The times are unsigned: a target earlier than
    // now would wrap to a huge advance.
    auto until = [&](uint64_t t) {
        f.g.advance(t - now);
        now = t;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const uint64_t due = ChatGame::MESSAGE_PERIOD_MS * (i + 1);
        // Each message is looked at 150 ms before and after it is due, so the test pins its time
        // to that window without depending on the exact frame.
        until(due - 150);
        EXPECT_EQ(g.messagesSaid(), i);
        EXPECT_EQ(g.shownAt(0), 0) << "hidden between messages";
        until(due + 150);
        EXPECT_EQ(g.messagesSaid(), i + 1);
        EXPECT_EQ(g.shownAt(0), seq[i]);
        EXPECT_EQ(g.shownAt(1), 0) << "a one-icon message fills one place";
        EXPECT_TRUE(g.housemateBalloon()->isVisible);
        // The tap is tried after the first two messages and not after the third, because input is
        // open by then and the tap would count as an answer.
        if (i < 2) {
            EXPECT_EQ(g.status(), MinigameStatus::Sequence);
            tapButton(seq[0]);  // ignored while the housemate talks
            now += 20;
            EXPECT_TRUE(g.input().empty());
            EXPECT_EQ(g.answerShown(), 0);
        }
    }
    EXPECT_EQ(g.status(), MinigameStatus::Input) << "open as soon as the last message is said";
    f.g.advance(1500);
    EXPECT_EQ(g.shownAt(0), 0);
    EXPECT_NEAR(g.housemateBalloon()->alpha, 0, 1e-3) << "the balloon has faded";
}

TEST_F(ChatGameTest, RepeatingLevelOneScoresFiftyFiftyAndTheLevel) {
    EventLog log(f.game());
    ChatGame& g = begin();
    listen();
    const auto seq = g.sequence();

    tapButton(seq[0]);
    EXPECT_EQ(g.answerShown(), seq[0]);
    EXPECT_TRUE(g.playerBalloon()->isVisible);
    EXPECT_EQ(g.status(), MinigameStatus::Sequence) << "judging: further taps ignored";
    // This tap comes 20 ms into the rise of the first answer. If it were kept for later, the input
    // would hold two icons after the judgement instead of one.
    tapButton(seq[1]);
    f.g.advance(ChatGame::RISE_MS + 50);
    EXPECT_EQ(g.input(), (std::vector<int>{seq[0]})) << "the tap during the rise was dropped";
    EXPECT_EQ(g.score(), 50);
    EXPECT_EQ(g.status(), MinigameStatus::Input);
    EXPECT_EQ(g.answerShown(), 0);

    answer(seq[1]);
    EXPECT_EQ(g.score(), 100);
    answer(seq[2]);
    // The first two right icons give 50 each and the one that completes level 1 gives 100, so the
    // score runs 50, 100, 200. That last answer reports a level up in place of a progress event.
    EXPECT_EQ(g.score(), 200);
    EXPECT_EQ(log.types(), (std::vector<std::string>{"progress", "progress", "levelUp"}));
    ASSERT_TRUE(log.events.back().level);
    // The event carries the level to come, not the one just won.
    EXPECT_EQ(*log.events.back().level, 2);
    EXPECT_EQ(log.events.back().rawScore, 200);
    EXPECT_TRUE(g.input().empty());

    // From the win until the next conversation has been said, taps do nothing.
    EXPECT_EQ(g.status(), MinigameStatus::Sequence);
    // The level id is part of the condition because level 1 also had three messages, so their
    // number alone could not tell the new conversation from the old one. The limit of 30 steps,
    // 320 ms each, keeps a stuck game from looping for good.
    for (int step = 0; step < 30 && (g.levelId() == 1 || g.messagesSaid() < 3); ++step) {
        ASSERT_NE(g.status(), MinigameStatus::Input) << step;
        tapButton(1);
        f.g.advance(300);
    }
    EXPECT_EQ(g.levelId(), 2);
    EXPECT_TRUE(g.input().empty());
    EXPECT_EQ(g.score(), 200);
    EXPECT_EQ(g.status(), MinigameStatus::Input);
    EXPECT_EQ(g.sequence().size(), 3u);
}

// A wrong icon ends the play with the score reached; before the result the player's balloon
// shows the icon that was right and its button is ringed.
TEST_F(ChatGameTest, AWrongIconShowsTheRightOneThenEndsThePlayWithTheScoreReached) {
    struct Case {
        int rightFirst;  // correct icons before the wrong one
        int score;
    };
    // Two right icons are worth 2 x 50 = 100 and the third is wrong, so the level's own 100 is not
    // added. With no right icon the score stays 0.
    for (const Case c : {Case{0, 0}, Case{2, 100}}) {
        SCOPED_TRACE(c.rightFirst);
        EventLog log(f.game());
        ChatGame& g = begin();
        listen();
        const auto seq = g.sequence();
        for (int i = 0; i < c.rightFirst; ++i) answer(seq[i]);
        // The number of events before the wrong tap differs by case, none or two progress events,
        // so the check compares with this count and not with a fixed one.
        const size_t before = log.events.size();
        answer(wrongFor(seq[c.rightFirst]));
        EXPECT_EQ(g.status(), MinigameStatus::Over);
        EXPECT_EQ(log.events.size(), before) << "the result waits for the right icon";
        EXPECT_EQ(g.answerShown(), seq[c.rightFirst]);
        EXPECT_TRUE(g.playerBalloon()->isVisible);
        EXPECT_EQ(g.rightButtonShown(), seq[c.rightFirst]);
        tapButton(seq[0]);  // no answers while it shows
        EXPECT_EQ(g.answerShown(), seq[c.rightFirst]);

        f.g.advance(ChatGame::LOST_REVEAL_MS);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.back().type, "gameover");
        // In this game a lost play is also reported as complete, unlike the dinner, which reports
        // a lost play as not complete.
        EXPECT_TRUE(log.events.back().complete);
        EXPECT_EQ(log.events.back().rawScore, c.score);
        EXPECT_EQ(g.score(), c.score);
        EXPECT_EQ(g.levelId(), 1);
        f.g.advance(2000);
        EXPECT_EQ(log.count("gameover"), 1) << "nothing after the end";
        // Has to come before the next begin(), which replaces the module and with it the way to
        // reach this canvas.
        m_chat->canvas()->removeSelf();
    }
}

// "TOCCA A TE!" shows exactly while the buttons take an answer: not while the housemate talks,
// not while an answer rises, not after the play is lost.
TEST_F(ChatGameTest, TheTurnSignShowsOnlyWhileThePlayerMayAnswer) {
    ChatGame& g = begin();
    ASSERT_NE(g.turnSign(), nullptr);
    f.g.advance(20);
    EXPECT_FALSE(g.turnSign()->isVisible) << "the housemate talks";
    listen();
    f.g.advance(20);
    EXPECT_TRUE(g.turnSign()->isVisible);
    const auto seq = g.sequence();
    tapButton(seq[0]);
    EXPECT_FALSE(g.turnSign()->isVisible) << "the answer rises";
    f.g.advance(ChatGame::RISE_MS + 50);
    EXPECT_TRUE(g.turnSign()->isVisible);
    answer(wrongFor(seq[1]));
    f.g.advance(20);
    EXPECT_FALSE(g.turnSign()->isVisible);
}

TEST_F(ChatGameTest, AnIconSaidTwiceInARowMustBeTappedTwice) {
    // Seeded boards until one repeats a message; with four icons that comes quickly.
    ChatGame* g = nullptr;
    // Index of the second message of the repeated pair. It is at least 1 when found, so 0 can
    // stand for not found and also keeps the search going.
    size_t twice = 0;
    for (int tries = 0; tries < 40 && !twice; ++tries) {
        if (m_chat) m_chat->canvas()->removeSelf();
        g = &begin();
        const auto seq = g->sequence();
        for (size_t i = 1; i < seq.size() && !twice; ++i)
            if (seq[i] == seq[i - 1]) twice = i;
    }
    ASSERT_NE(twice, 0u);
    listen();
    const auto seq = g->sequence();
    // Answers everything before the repeat, which includes the first of the two equal messages, so
    // the next tap is the same button again.
    for (size_t i = 0; i < twice; ++i) answer(seq[i]);
    const int before = g->score();
    answer(seq[twice]);
    EXPECT_NE(g->status(), MinigameStatus::Over);
    EXPECT_GT(g->score(), before);
    EXPECT_EQ(g->input().size(), twice + 1);
}

TEST_F(ChatGameTest, TheConversationGoesOnBehindThePauseAndResumeRestoresWhereItGot) {
    ChatGame& g = begin();
    // Together with begin() this is 40 ms past the first message. Each later advance of one period
    // therefore lands 40 ms after the next message.
    f.g.advance(ChatGame::MESSAGE_PERIOD_MS + 20);
    g.pause();
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    f.g.advance(ChatGame::MESSAGE_PERIOD_MS);
    EXPECT_EQ(g.messagesSaid(), 2) << "the housemate keeps talking";
    g.resume();
    EXPECT_EQ(g.status(), MinigameStatus::Sequence) << "the last message is still to come";

    g.pause();
    f.g.advance(ChatGame::MESSAGE_PERIOD_MS);
    EXPECT_EQ(g.messagesSaid(), 3);
    // The third message would have opened input, but the pause keeps its own status and resume()
    // has to work out the state reached meanwhile.
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    tapButton(g.sequence()[0]);
    EXPECT_TRUE(g.input().empty()) << "no answer behind the quit question";
    g.resume();
    EXPECT_EQ(g.status(), MinigameStatus::Input);

    // A pause while an answer rises: the judgement still comes, and resume opens input.
    tapButton(g.sequence()[0]);
    g.pause();
    // The judgement adds the icon to the input during the pause without changing the paused
    // status. If the pause dropped it, resume() would have no finished answer to go on from.
    f.g.advance(ChatGame::RISE_MS + 50);
    EXPECT_EQ(g.input().size(), 1u);
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    g.resume();
    EXPECT_EQ(g.status(), MinigameStatus::Input);
}

TEST_F(ChatGameTest, NoToTheQuitQuestionBeforeTheNextConversationKeepsItsLevel) {
    ChatGame& g = begin();
    listen();
    for (int s : g.sequence()) answer(s);
    f.g.advance(ChatGame::LEVEL_WON_DELAY_MS + 20);
    ASSERT_EQ(g.levelId(), 2);
    // The address of the board and copies of the deal are kept from before the pause. A level
    // built again on resume would show as another board or other icons and messages.
    engine::Group* board = g.board();
    const std::vector<int> icons = g.permutation();
    const std::vector<std::vector<int>> messages = g.sequenceSymbols();
    g.pause();
    f.g.advance(300);
    g.resume();
    EXPECT_EQ(g.board(), board) << "the answer buttons stay as they were";
    EXPECT_EQ(g.permutation(), icons);
    EXPECT_EQ(g.sequenceSymbols(), messages);
    // The conversation begins when it was due, not 1500 ms after the answer.
    f.g.advance(ChatGame::START_DELAY_MS + ChatGame::MESSAGE_PERIOD_MS - 300);
    EXPECT_EQ(g.messagesSaid(), 1);
}

TEST_F(ChatGameTest, WinningTheLastLevelEndsThePlayComplete) {
    EventLog log(f.game());
    ChatGame& g = begin(73);
    listen();
    for (int s : g.sequence()) answer(s);
    f.g.advance(ChatGame::LEVEL_WON_DELAY_MS + 100);
    ASSERT_GE(log.events.size(), 2u);
    const MinigameEvent& up = log.events[log.events.size() - 2];
    EXPECT_EQ(up.type, "levelUp");
    ASSERT_TRUE(up.level);
    EXPECT_EQ(*up.level, 74);
    EXPECT_EQ(log.events.back().type, "gameover");
    EXPECT_TRUE(log.events.back().complete);
    // Level 73 has 20 messages: 19 right icons at 50 make 950, and the last one gives 100 times
    // the level, 7300, for 8250 in all.
    EXPECT_EQ(g.score(), 50 * 19 + 100 * 73);
    EXPECT_EQ(g.status(), MinigameStatus::Over);
    EXPECT_EQ(g.pendingSteps(), 0u);
}

TEST_F(ChatGameTest, NothingRunsOrReportsAfterTheClose) {
    struct Case {
        const char* when;
        uint64_t after;  // ms after the start; answer() first when zero
    };
    for (const Case c : {Case{"before the start call", 0}, Case{"mid conversation", 2200},
                         Case{"while an answer is judged", 1}}) {
        SCOPED_TRACE(c.when);
        EventLog log(f.game());
        // Built by hand because begin() would wait out the start delay, and the first case closes
        // in the same moment as it starts.
        m_chat = std::make_unique<ChatGame>(f.game().minigameServices());
        f.game().display().stage().insert(m_chat->init(1));
        m_chat->start();
        // The value 1 is a marker and not a time: that case plays on to its first answer and
        // closes 320 ms after the tap, before the judgement. The other values are waited as they
        // stand.
        if (c.after == 1) {
            f.g.advance(ChatGame::START_DELAY_MS + 3 * ChatGame::MESSAGE_PERIOD_MS + 20);
            tapButton(m_chat->sequence()[0]);
            f.g.advance(300);
        } else {
            f.g.advance(c.after);
        }
        m_chat->close();
        EXPECT_EQ(m_chat->status(), MinigameStatus::Over);
        EXPECT_EQ(m_chat->pendingSteps(), 0u);
        f.g.advance(8000);
        EXPECT_TRUE(log.events.empty());
        EXPECT_TRUE(m_chat->input().empty()) << "no judgement after the close";
        m_chat->canvas()->removeSelf();
    }
}

TEST_F(ChatGameTest, TheRoomShowsAHousemateOfTheOtherSexAndThePlayer) {
    const auto opponents = f.game().store().getActiveOpponents();
    const std::optional<std::string> me = f.game().store().getCurrentUserGender();
    ASSERT_TRUE(me);
    for (const Opponent& o : opponents) {
        auto a = f.game().avatars().createAvatar(o.name, o.sex);
        a->randomize(f.game().random());
        ASSERT_TRUE(a->save(false));
        a->removeSelf();
    }
    auto player = f.game().avatars().createAvatar(std::nullopt, *me);
    player->randomize(f.game().random());
    ASSERT_TRUE(player->save(true));
    player->removeSelf();

    // Several rooms are opened so that the rule about the housemate is tried on more than one
    // choice. The name is looked up in the list because the game gives the housemate's name and
    // not the sex.
    for (int round = 0; round < 5; ++round) {
        ChatGame& g = begin();
        auto it = std::find_if(opponents.begin(), opponents.end(),
                               [&](const Opponent& o) { return o.name == g.housemate(); });
        ASSERT_NE(it, opponents.end());
        EXPECT_NE(it->sex, *me);
        ASSERT_NE(g.housemateFigure(), nullptr);
        ASSERT_NE(g.playerFigure(), nullptr);
        EXPECT_NEAR(g.housemateFigure()->contentWidth(), ChatGame::FIGURE_W, 0.01);
        EXPECT_NEAR(g.playerFigure()->contentHeight(), ChatGame::FIGURE_H, 0.01);
        EXPECT_LT(g.housemateFigure()->x, g.playerFigure()->x) << "the housemate on the left";
        // A search from the back that may start only at position 0 is a test for the prefix.
        EXPECT_EQ(g.roomPicture().rfind("images/room_", 0), 0u);
        m_chat->canvas()->removeSelf();
    }
}

TEST_F(ChatGameTest, AHouseWithNobodyOfTheOtherSexStillOpensTheRoom) {
    const std::string me = f.game().store().getCurrentUserGender().value_or("M");
    // Housemates of the player's own sex stay, so the house is not empty but the usual choice of
    // the other sex finds nobody.
    for (const Opponent& o : f.game().store().getActiveOpponents())
        if (o.sex != me) f.game().store().deactivateOpponent(o.name);
    ChatGame& g = begin();
    EXPECT_FALSE(g.housemate().empty()) << "someone still in the house talks";
    listen();
    answer(g.sequence()[0]);
    EXPECT_EQ(g.score(), 50);
}

TEST(ChatRegistryTest, TheCatalogueRowLoadsTheChatGame) {
    MinigameFixture f;
    EXPECT_TRUE(hasMinigame("ChatGame"));
    f.game().store().addHelpShown("chat");
    EventLog log(f.game());
    f.enterHost(f.record("chat"));
    f.playUntilStarted();
    // The cast gives null if the catalogue row built some other game, so this also checks which
    // class the name leads to.
    auto* g = dynamic_cast<ChatGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    f.g.advance(ChatGame::START_DELAY_MS + 3 * ChatGame::MESSAGE_PERIOD_MS + 200);
    ASSERT_EQ(g->status(), MinigameStatus::Input);
    for (int s : g->sequence()) {
        engine::Bounds b = g->button(s)->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        // These taps do not go through tapButton(), so the wait covers the rise and the handling
        // of the tap in one go.
        f.g.advance(ChatGame::RISE_MS + 100);
    }
    EXPECT_EQ(g->score(), 200);
    f.g.advance(ChatGame::LEVEL_WON_DELAY_MS + 100);
    EXPECT_EQ(g->levelId(), 2);
}

}  // namespace
}  // namespace quivera::testing
