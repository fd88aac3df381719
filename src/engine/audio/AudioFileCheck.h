// A quick look at a sound file's own headers for signs of damage, without decoding it: a WAV
// whose data chunk runs past the end of the file, an MP3 shorter than its LAME/Xing tag says.
// Decoders play such files up to the cut without a word, so the mixer asks here first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Empty when nothing is wrong that the headers can show; otherwise why the file is damaged.
std::string audioFileProblem(const std::string& path);
// The same on a file's first bytes and its full size (for tests and the fuzzer).
std::string audioDataProblem(std::string_view head, uint64_t fileSize, std::string_view extension);

}  // namespace engine
