/*
 * Turns the score of a play into statistic gains, a verdict and a diary text, and writes them to
 * the save. recordMinigamePlay puts the catalogue's perfect score into a copy of the record and
 * hands over to applyMinigameResult, which gets the gains from computeMinigameGains and does its
 * writes inside one transaction. That transaction commits as it goes out of scope, unless a failed
 * increase has rolled it back.
 */
#include "managers/MinigameResult.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Random.h"
#include "managers/GameManager.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/TimeManager.h"

namespace quivera {

MinigameGains computeMinigameGains(const MinigameRecord& game, double score) {
    // A perfect score of 0 or below gives r = 0 instead of a division by zero.
    double r = game.perfectScore > 0 ? score / game.perfectScore : 0.0;
    if (!(r > 0)) r = 0;  // also catches NaN
    r = std::min(r, 1.0);
    MinigameGains g;
    // Each gain rounds down: a weight of 5 at 70 points out of 100 is 3.5 and gives 3.
    g.simpatia = int(std::floor(game.simpatia * r));
    g.fascino = int(std::floor(game.fascino * r));
    g.popolarita = int(std::floor(game.popolarita * r));
    g.positive = g.simpatia > 0 || g.fascino > 0 || g.popolarita > 0;
    // This test comes first: with all three weights at 0 the gains equal the weights, and the play
    // would otherwise count as perfect.
    if (!g.positive)
        g.verdict = "PECCATO!";
    else if (g.simpatia == game.simpatia && g.fascino == game.fascino &&
             g.popolarita == game.popolarita)
        g.verdict = "PERFETTO!";
    else
        g.verdict = "BEN FATTO!";
    return g;
}

MinigameGains applyMinigameResult(const MinigameRecord& game, double score,
                                  PersistentDataManager& store, TimeManager& time,
                                  const LanguageManager& strings, engine::Random& random) {
    MinigameGains g = computeMinigameGains(game, score);
    // The entry, the gains and the total reach the file together or not at all.
    PersistentDataManager::Transaction tx(store);

    std::string word = game.gamename;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    int64_t k = random.random(1, 2);
    std::string key =
        "DIARIOMESSAGE_" + word + (g.positive ? "_POSITIVE" : "_NEGATIVE") + std::to_string(k);
    g.diaryText = store.getCurrentUser().value_or("") + " " + strings.text(key);
    store.addUserDiarioEntry(g.diaryText, time.getVirtualDay(time.now()));

    // The chain stops at the first increase that fails; the rollback below then takes back the
    // earlier ones and the diary entry too.
    bool stored = store.increaseFascino(g.fascino) && store.increasePopolarita(g.popolarita) &&
                  store.increaseSimpatia(g.simpatia);
    // A score beyond any minigame's reach (a damaged or forged result) cannot wrap the total.
    const double bounded = std::isfinite(score) ? std::clamp(score, 0.0, MAX_MINIGAME_SCORE) : 0.0;
    stored = store.increaseTotalMinigameScore(int64_t(std::llround(bounded))) && stored;
    if (!stored) tx.rollback();
    return g;
}

MinigameGains recordMinigamePlay(const MinigameRecord& game, int score, const GameManager& rules,
                                 PersistentDataManager& store, TimeManager& time,
                                 const LanguageManager& strings, engine::Random& random) {
    MinigameRecord weighed = game;
    if (const MinigameRecord* r = rules.minigame(game.id)) weighed.perfectScore = r->perfectScore;
    return applyMinigameResult(weighed, score, store, time, strings, random);
}

}  // namespace quivera
