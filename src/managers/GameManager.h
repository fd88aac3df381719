// The rule book: the constants of an edition, the minigame catalogue, the rooms, the housemates'
// name pools, and the two computations built on them (team generation, score normalisation).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace quivera {

struct MinigameRecord {
    int id;
    int order;
    std::string gamename;
    std::string filename;
    std::string title;
    std::string description;
    int simpatia;
    int fascino;
    int popolarita;
    int energy;  // units of ENERGY_UNIT
    bool time;   // runs against the host's clock
    int perfectScore;
    std::string releaseDate;
    bool locked;
};

struct TeamMember {
    std::string name;
    int simpatia;
    int fascino;
    int popolarita;
    std::string gender;  // "M" or "F"
    bool active;
};

class GameManager {
public:
    static constexpr int STARTING_GUESTS = 20;
    static constexpr int FINAL_GUESTS = 10;
    static constexpr int MAX_OPPONENTS_NOMINATED = 5;
    static constexpr int VIRTUAL_DURATION_IN_DAYS = 100;
    static constexpr int REAL_DURATION_IN_DAYS = 10;
    static constexpr int VIRTUAL_DAYS_NOMINATED = 7;
    static constexpr int STARTING_SUM_AVERAGE = 240;
    static constexpr int STARTING_SUM_DEVIATION = 30;
    static constexpr int GENDER_PERCENTAGE_M = 40;
    static constexpr int GENDER_DEVIATION_M = 10;
    static constexpr int MAX_DIARY_EVENTS = 20;
    static constexpr int ENERGY_UNIT = 100;
    static constexpr int ENERGY_MIN = 0;
    static constexpr int ENERGY_MAX = 500;
    static constexpr int ENERGY_INITIAL = 500;
    static constexpr int ENERGY_INCREASE_QTY = 100;
    static constexpr int ENERGY_INCREASE_INTERVAL = 1800;
    static constexpr int ENERGY_RECHARGE_COST = 50;
    static constexpr int WIN_BONUS = 5000;

    explicit GameManager(engine::Random& random);

    // The six minigames in id order: the record of id k is minigames()[k - 1].
    const std::vector<MinigameRecord>& minigames() const { return m_minigames; }
    // The record of a minigame id, or nullptr for an id outside 1 to 6.
    const MinigameRecord* minigame(int id) const;
    const MinigameRecord* minigameByName(const std::string& gamename) const;
    const std::vector<std::string>& rooms() const { return m_rooms; }

    // The 19 housemates of a new edition; shuffles the name pools in place, so their order
    // carries over to the next generation of the run.
    std::vector<TeamMember> getTeamParameters(const std::string& playerGender,
                                              const std::string& playerName);
    // floor(score / perfectScore * 100), not capped; 0 for an unknown id.
    int getNormalizedScore(double score, int id) const;

    const std::vector<std::string>& malePool() const { return m_malePool; }
    const std::vector<std::string>& femalePool() const { return m_femalePool; }

private:
    // -m or +m with m from 1 to n, the sign drawn first; never 0.
    int signedDraw(int n);
    void appendMembers(std::vector<TeamMember>& out, const std::vector<std::string>& pool,
                       int count, const std::string& gender, const std::string& playerName);

    engine::Random& m_random;
    std::vector<MinigameRecord> m_minigames;
    std::vector<std::string> m_rooms;
    std::vector<std::string> m_malePool;
    std::vector<std::string> m_femalePool;
};

}  // namespace quivera
