/*
 * Holds the game's fixed tables and draws the housemates for a new edition. getTeamParameters()
 * settles how many men and women join, shuffles the name pools, and has appendMembers() turn names
 * into members with random starting values. All chance comes from the one generator passed in, so
 * adding, removing or reordering draws changes the game that a given seed replays. The minigame
 * lookups and the score scaling only read the tables.
 */
#include "managers/GameManager.h"

#include <cmath>

#include "utilities/utils.h"

namespace quivera {

namespace {

// Records must stay in order of their first number, from 1 without gaps, because minigame() finds
// id 4 at index 3. The second number follows a different order and plays no part in that lookup.
const std::vector<MinigameRecord> MINIGAMES = {
    {1, 1, "memory", "MemoryGame", "MEMORY", "Accoppia i simboli, ma occhio al tempo.", 10, 10, 10,
     2, true, 25000, "3 Marzo", false},
    {2, 2, "doors", "DoorsGame", "PORTE SEGRETE", "Memorizza le porte che si aprono.", 0, 20, 10, 1,
     true, 6000, "3 Marzo", false},
    {3, 3, "chat", "ChatGame", "BLA BLA BLA", "Come te la cavi con la conversazione?", 20, 10, 0, 1,
     false, 15000, "3 Marzo", false},
    {4, 5, "fashion", "FashionGame", "FASHION ADDICT", "Stregati dalla moda!", 10, 30, 10, 2, true,
     20000, "8 Aprile", false},
    {5, 4, "dinner", "DinnerGame", "LA CENA", "Servi la cena per gli ospiti della casa!", 30, 10,
     10, 2, false, 16000, "3 Marzo", false},
    {6, 6, "wink", "WinkGame", "FLIRT", "Occhio al gioco della seduzione ;)", 30, 10, 20, 1, true,
     70000, "22 Aprile", false},
};

const std::vector<std::string> ROOMS = {"CUCINA", "SOGGIORNO", "BAGNO", "CAMERA DA LETTO"};

const std::vector<std::string> MALE_NAMES = {
    "Aldo",  "Giorgetto", "Geremia",  "Cruz",   "Santiago", "Lillo", "Alvaro", "Lapo",
    "Rocco", "Elio",      "Marcello", "Andrea", "Mario",    "Fabio", "Kevin",  "Oscar"};

const std::vector<std::string> FEMALE_NAMES = {
    "Vanessa", "Sharon", "Chantal", "Noemi",    "Claudia", "Pamela", "Melissa", "Eva",
    "Barbara", "Lara",   "Giulia",  "Federica", "Martina", "Linda",  "Bianca",  "Priscilla"};

}  // namespace

GameManager::GameManager(engine::Random& random)
    : m_random(random),
      m_minigames(MINIGAMES),
      m_rooms(ROOMS),
      m_malePool(MALE_NAMES),
      m_femalePool(FEMALE_NAMES) {}

const MinigameRecord* GameManager::minigame(int id) const {
    if (id < 1 || id > int(m_minigames.size())) return nullptr;
    return &m_minigames[size_t(id - 1)];
}

const MinigameRecord* GameManager::minigameByName(const std::string& gamename) const {
    for (const auto& m : m_minigames)
        if (m.gamename == gamename) return &m;
    return nullptr;
}

// The result is never 0: for n = 3 it is one of -3, -2, -1, 1, 2 or 3. It takes two draws, the
// sign first.
int GameManager::signedDraw(int n) {
    int64_t sign = m_random.random(1, 2);
    int64_t m = m_random.random(1, n);
    return int(sign == 1 ? -m : m);
}

void GameManager::appendMembers(std::vector<TeamMember>& out, const std::vector<std::string>& pool,
                                int count, const std::string& gender,
                                const std::string& playerName) {
    const int mean = STARTING_SUM_AVERAGE / 3;
    const int deviation = STARTING_SUM_DEVIATION / 3;
    size_t cursor = 0;
    // Stops early when the names run out, so fewer than count members may be added.
    for (int k = 0; k < count && cursor < pool.size(); ++k) {
        // One skip is enough, as no name appears twice in a pool. It keeps a housemate from
        // sharing the player's name.
        if (pool[cursor] == playerName) ++cursor;
        if (cursor >= pool.size()) break;
        TeamMember member;
        member.name = pool[cursor];
        member.simpatia = mean + signedDraw(deviation);
        member.fascino = mean + signedDraw(deviation);
        // Takes whatever the other two leave, so the three values add up to exactly
        // STARTING_SUM_AVERAGE. If simpatia is 4 over the mean and fascino 1 under, popolarita
        // absorbs the difference of 3.
        member.popolarita = STARTING_SUM_AVERAGE - member.simpatia - member.fascino;
        member.gender = gender;
        member.active = true;
        out.push_back(std::move(member));
        ++cursor;
    }
}

std::vector<TeamMember> GameManager::getTeamParameters(const std::string& playerGender,
                                                       const std::string& playerName) {
    int p = GENDER_PERCENTAGE_M + signedDraw(GENDER_DEVIATION_M);
    // Integer division rounds the men down and the women take the rest, so no guest is lost: 13
    // guests at 47 percent would give 6 men and 7 women. The player then fills one place of their
    // own gender, and anything but "M" counts as a woman.
    int males = STARTING_GUESTS * p / 100;
    int females = STARTING_GUESTS - males;
    if (playerGender == "M")
        --males;
    else
        --females;

    utils::shuffle(m_malePool, m_random);
    utils::shuffle(m_femalePool, m_random);

    std::vector<TeamMember> team;
    appendMembers(team, m_malePool, males, "M", playerName);
    appendMembers(team, m_femalePool, females, "F", playerName);
    // Without this the men would all come before the women.
    utils::shuffle(team, m_random);
    return team;
}

// A percentage of the perfect score, rounded down: 150 against 200 gives 75. Nothing caps it, so
// 250 gives 125. An unknown id gives 0, as does a perfect score of 0 or less, which also avoids
// dividing by zero.
int GameManager::getNormalizedScore(double score, int id) const {
    const MinigameRecord* m = minigame(id);
    if (!m || m->perfectScore <= 0) return 0;
    return int(std::floor(score / m->perfectScore * 100.0));
}

}  // namespace quivera
