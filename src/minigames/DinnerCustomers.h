// Who sits down next at the dinner and how long they wait, without any drawing: the housemates
// in the house each twice in a shuffled order, round again when the list runs out, and a
// patience of the level's base plus a draw of up to its extra.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "minigames/DinnerLevels.h"

namespace engine {
class Random;
}

namespace quivera {

struct CustomerRoll {
    std::string name;
    int food = 0;
    int slot = 0;      // 1..3
    int patience = 0;  // seconds
};

class DinnerCustomers {
public:
    // The names of the housemates in the house now; asked again each time the list is dealt.
    using Housemates = std::function<std::vector<std::string>()>;

    DinnerCustomers(Housemates housemates, engine::Random& random);

    // A level's start: nobody has come yet and the list is dealt afresh.
    void deal();
    // The next customer, for place slot and wanting food; none in an empty house.
    std::optional<CustomerRoll> next(const DinnerLevel& level, int food, int slot);

    int created() const { return m_created; }
    // Who is still to come, the next one last.
    const std::vector<std::string>& toCome() const { return m_toCome; }

private:
    void refill();

    Housemates m_housemates;
    engine::Random& m_random;
    std::vector<std::string> m_toCome;
    int m_created = 0;
};

}  // namespace quivera
