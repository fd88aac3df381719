#include "engine/core/Random.h"

#include <utility>

namespace engine {

void Random::seed(uint64_t seed) {
    // The PCG reference seeding with a fixed stream.
    m_state = 0;
    m_inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    next();
    m_state += seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int64_t Random::random(int64_t m, int64_t n) {
    if (m > n) std::swap(m, n);
    uint64_t span = static_cast<uint64_t>(n - m) + 1;
    if (span > 0xffffffffULL) {
        // Ranges wider than 32 bits are never drawn by the game; combine two outputs for them.
        uint64_t wide = (static_cast<uint64_t>(next()) << 32) | next();
        return m + static_cast<int64_t>(wide % span);
    }
    // Rejection of the low remainder keeps every value equally likely.
    auto bound = static_cast<uint32_t>(span);
    uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
        uint32_t r = next();
        if (r >= threshold) return m + static_cast<int64_t>(r % bound);
    }
}

double Random::random() {
    return next() * (1.0 / 4294967296.0);
}

}  // namespace engine
