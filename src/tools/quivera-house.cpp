// quivera-house: runs the game core on a data folder without a display.
#include <cstdio>

int main() {
    std::fprintf(stderr, "quivera-house: no commands yet\n");
    return 2;
}
