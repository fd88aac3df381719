#include "minigames/DinnerCustomers.h"

#include <utility>

#include "engine/core/Random.h"
#include "utilities/utils.h"

namespace quivera {

DinnerCustomers::DinnerCustomers(Housemates housemates, engine::Random& random)
    : m_housemates(std::move(housemates)), m_random(random) {}

void DinnerCustomers::deal() {
    m_created = 0;
    refill();
}

void DinnerCustomers::refill() {
    m_toCome.clear();
    for (const std::string& name : m_housemates()) {
        m_toCome.push_back(name);
        m_toCome.push_back(name);
    }
    utils::shuffle(m_toCome, m_random);
}

std::optional<CustomerRoll> DinnerCustomers::next(const DinnerLevel& level, int food, int slot) {
    // With too few housemates for the level's target the play would stand still with nobody
    // left to serve: they come round again.
    if (m_toCome.empty()) refill();
    if (m_toCome.empty()) return std::nullopt;
    CustomerRoll roll{.name = m_toCome.back(), .food = food, .slot = slot};
    m_toCome.pop_back();
    const int extra = DinnerLevels::extraPatience(level);
    roll.patience = DinnerLevels::basePatience(level) +
                    (extra > 0 ? static_cast<int>(m_random.random(1, extra)) : 0);
    m_created += 1;
    return roll;
}

}  // namespace quivera
