// The game's one random generator: PCG32 with an unbiased bounded draw, so that a seed replays
// the same game with every compiler and standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t s = 0) { seed(s); }

    void seed(uint64_t seed);
    // A whole number drawn uniformly from m to n inclusive (m <= n; the bounds are swapped
    // otherwise).
    int64_t random(int64_t m, int64_t n);
    // A number drawn uniformly from [0, 1).
    double random();
    // The next raw 32-bit output.
    uint32_t next();

private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace engine
