// Fuzz target: the companion's command line. Words are separated by NUL bytes.
#include "FuzzArgs.h"
#include "tools/HouseArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        quivera::HouseArguments a = quivera::parseHouseArguments(fuzzWords(data, size));
        if (a.help || a.version) return 0;
        FUZZ_EXPECT(!a.dataDir.empty() && !a.command.empty());
        if (a.command == "play") FUZZ_EXPECT(a.gameId >= 1 && a.gameId <= 6);
        if (a.command == "refresh") FUZZ_EXPECT(!a.refreshTimes.empty());
    } catch (const quivera::BadArguments& e) {
        FUZZ_EXPECT(!e.message.empty());
    }
    return 0;
}
