/*
 * Checks what a minigame score is worth. computeMinigameGains turns a catalogue record and a score
 * into three gains and a verdict without touching the store; applyMinigameResult also writes the
 * statistics, the total and a diary entry; recordMinigamePlay does the same after taking the
 * perfect score from the catalogue.
 */
#include "CoreFixture.h"
#include "managers/MinigameResult.h"

using namespace quivera;
using quivera::testing::CoreTest;

TEST(MinigameGains, GainsAndVerdicts) {
    engine::Random random(1);
    GameManager rules(random);
    // Game 2 reaches its full gains of 20 and 10 by 6000 and earns no more at 9000. At 2999, just
    // under half, it gives 9 and 4, so fractions are dropped. A score of -500 gains zero rather
    // than taking points away.
    struct Case {
        int id;
        double score;
        int simpatia, fascino, popolarita;
        const char* verdict;
    } cases[] = {
        {1, 12500, 5, 5, 5, "BEN FATTO!"}, {2, 6000, 0, 20, 10, "PERFETTO!"},
        {2, 9000, 0, 20, 10, "PERFETTO!"}, {2, 2999, 0, 9, 4, "BEN FATTO!"},
        {3, 1400, 1, 0, 0, "BEN FATTO!"},  {1, 0, 0, 0, 0, "PECCATO!"},
        {6, -500, 0, 0, 0, "PECCATO!"},    {5, 16000, 30, 10, 10, "PERFETTO!"},
    };
    for (const auto& k : cases) {
        auto g = computeMinigameGains(*rules.minigame(k.id), k.score);
        EXPECT_EQ(g.simpatia, k.simpatia) << k.id << " " << k.score;
        EXPECT_EQ(g.fascino, k.fascino) << k.id << " " << k.score;
        EXPECT_EQ(g.popolarita, k.popolarita) << k.id << " " << k.score;
        EXPECT_EQ(g.verdict, k.verdict) << k.id << " " << k.score;
    }
}

using ResultTest = CoreTest;

TEST_F(ResultTest, APlayWritesStatisticsTotalAndDiary) {
    c().startEdition("Giulia", "F");
    store().setSimpatia(95);
    auto g = applyMinigameResult(*c().rules.minigame(1), 12500, store(), time(), c().strings,
                                 c().random);
    EXPECT_EQ(g.verdict, "BEN FATTO!");
    EXPECT_EQ(store().getSimpatia(), 100) << "capped";
    // The gain for this score is 5, the same as in the table above, on top of the 80 the player
    // had.
    EXPECT_EQ(store().getFascino(), 85);
    // The total grows by the raw score, not by the gains.
    EXPECT_EQ(store().getTotalMinigameScore(), 12500);
    auto diary = store().getDiarioEntries();
    ASSERT_FALSE(diary.empty());
    EXPECT_EQ(diary.front().testo, g.diaryText);
    EXPECT_TRUE(diary.front().isplayerentry);
    // The diary text is one of two variants picked with the random source, so either one is
    // accepted.
    EXPECT_TRUE(g.diaryText == "Giulia " + c().strings.text("DIARIOMESSAGE_MEMORY_POSITIVE1") ||
                g.diaryText == "Giulia " + c().strings.text("DIARIOMESSAGE_MEMORY_POSITIVE2"));

    auto zero =
        applyMinigameResult(*c().rules.minigame(3), 0, store(), time(), c().strings, c().random);
    EXPECT_EQ(zero.verdict, "PECCATO!");
    // The compared value is true only when both negative texts are absent, so the check passes as
    // soon as one of them is found.
    EXPECT_NE(zero.diaryText.find(c().strings.text("DIARIOMESSAGE_CHAT_NEGATIVE1")) ==
                      std::string::npos &&
                  zero.diaryText.find(c().strings.text("DIARIOMESSAGE_CHAT_NEGATIVE2")) ==
                      std::string::npos,
              true);
    EXPECT_EQ(store().getTotalMinigameScore(), 12500);
}

TEST_F(ResultTest, RecordingAPlayWeighsItByTheCataloguesPerfectScore) {
    c().startEdition("Giulia", "F");
    // Counted beforehand, because starting the edition may already have filled the diary.
    const size_t diary = store().getDiarioEntries().size();
    // A record carried with a stale perfect score: the catalogue's is the one that counts.
    MinigameRecord stale = *c().rules.minigame(2);
    // Measured against 100000, a score of 6000 would be 6 percent and far from "PERFETTO!", so the
    // verdict shows which perfect score was used.
    stale.perfectScore = 100000;
    const MinigameGains g =
        recordMinigamePlay(stale, 6000, c().rules, store(), time(), c().strings, c().random);
    EXPECT_EQ(g.verdict, "PERFETTO!");
    EXPECT_EQ(g.fascino, 20);
    EXPECT_EQ(store().getTotalMinigameScore(), 6000);
    EXPECT_EQ(store().getDiarioEntries().size(), diary + 1) << "one diary entry per play";
}
