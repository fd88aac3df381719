/*
 * Turns a level's tolerance in minutes and its variance into whole seconds of patience, the extra
 * part rounded down.
 */
#include "minigames/DinnerLevels.h"

#include <cmath>

namespace quivera::DinnerLevels {

int basePatience(const DinnerLevel& level) {
    // Rounded: 0.35 minutes is 21 seconds, not 20.999...
    return static_cast<int>(std::lround(60 * level.customerTolerance));
}

int extraPatience(const DinnerLevel& level) {
    const double extra = basePatience(level) * level.customerToleranceVariance;
    return static_cast<int>(std::floor(extra + 1e-9));
}

std::pair<int, int> patienceRange(const DinnerLevel& level) {
    const int base = basePatience(level), extra = extraPatience(level);
    // Base 30 with extra 6 gives 31 to 36; without extra both ends are the base.
    return {base + (extra > 0 ? 1 : 0), base + extra};
}

}  // namespace quivera::DinnerLevels
