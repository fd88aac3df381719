// Fuzz target: the game's command-line options. Words are separated by NUL bytes.
#include "FuzzArgs.h"
#include "engine/app/App.h"

// Builds an argv from the fuzzed words and checks that AppOptions::parse gives a message with each
// refusal, and a positive size and no negative frameStatsSec otherwise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = fuzzWords(data, size);
    std::vector<char*> argv;
    std::string program = "quivera";
    argv.push_back(program.data());
    for (std::string& w : words) argv.push_back(w.data());
    // As in main, argv[argc] is null and not counted: two words make four entries and an argc of
    // 3.
    argv.push_back(nullptr);
    std::string error;
    auto options =
        engine::AppOptions::parse(static_cast<int>(argv.size()) - 1, argv.data(), &error);
    if (!options) {
        FUZZ_EXPECT(!error.empty());
        return 0;
    }
    FUZZ_EXPECT(options->width > 0 && options->height > 0);
    FUZZ_EXPECT(options->frameStatsSec >= 0);
    return 0;
}
