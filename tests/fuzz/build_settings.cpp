// Fuzz target: the build's settings file.
#include "FuzzTarget.h"
#include "platform/settings/BuildSettings.h"

// Parses the input as settings text; a refusal is fine, but accepted settings may not hold more
// ids of either kind than the input has bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto settings = quivera::BuildSettings::parse(fuzzText(data, size));
    if (!settings) return 0;
    FUZZ_EXPECT(settings->coinPackIds.size() <= size &&
                settings->minigameLeaderboardIds.size() <= size);
    return 0;
}
