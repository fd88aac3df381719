// The title font's kerning pairs, in pixels at size 100: Orbitron Black is square and wide, so
// only diagonals, overhangs (L, T, F, P) and the apostrophe want pulling together.
#pragma once

namespace fontbuild {

struct KerningPair {
    char first;
    char second;
    int amount;
};

constexpr KerningPair KERNING[] = {
    {'L', 'V', -20}, {'F', 'J', -19}, {'L', 'Y', -17}, {'L', 'T', -16},  {'P', 'J', -15},
    {'T', 'J', -14}, {'L', 'W', -12}, {'Y', 'J', -12}, {'L', '\'', -12}, {'A', 'V', -10},
    {'V', 'A', -10}, {'A', 'Y', -10}, {'Y', 'A', -10}, {'F', 'A', -10},  {'P', 'A', -9},
    {'V', 'J', -9},  {'A', 'T', -8},  {'T', 'A', -8},  {'A', '\'', -8},  {'\'', 'A', -8},
    {'7', '4', -8},  {'A', 'W', -7},  {'W', 'A', -7},  {'W', 'J', -6},   {'1', '1', -6},
    {'R', 'Y', -4},  {'R', 'V', -4},  {'Y', 'O', -4},  {'O', 'Y', -4},   {'V', 'O', -3},
    {'O', 'V', -3},  {'T', 'O', -3},  {'O', 'T', -3},  {'X', 'O', -3},   {'O', 'X', -3},
};

}  // namespace fontbuild
