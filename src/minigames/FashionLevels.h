// Fashion's 37 levels: the chances of each kind of request, the requests and the taps each needs,
// the tokens a level adds to the heap, their radius and the seconds to play.
#pragma once

#include <array>
#include <vector>

namespace quivera {

struct FashionLevel {
    // Colour only, garment only, garment and colour. Only the first two decide the kind, so the
    // rows whose numbers add up to more than 1 still work.
    std::array<double, 3> requestProbability;
    std::vector<int> requestGroup;  // the taps each request of the level needs
    int balls;                      // tokens added when the level begins
    int minRadius, maxRadius;       // points, both ends included
    int time;                       // seconds
};

namespace FashionLevels {

constexpr int COUNT = 37;
extern const std::array<FashionLevel, COUNT> LEVELS;

}  // namespace FashionLevels
}  // namespace quivera
