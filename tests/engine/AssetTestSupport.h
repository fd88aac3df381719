// Small readers shared by the asset checks: where the built assets are, a PNG's size from its
// header, and whole files as bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assettest {

inline std::filesystem::path envPath(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path(fallback);
}
#ifndef QUIVERA_TEST_ASSET_DIR
#define QUIVERA_TEST_ASSET_DIR "build/assets"
#define QUIVERA_TEST_SOURCE_DIR "."
#define QUIVERA_TEST_BUILD_DIR "build"
#endif
// The environment wins; the build's own folders are the fallback.
inline std::filesystem::path assetDir() {
    return envPath("QUIVERA_ASSET_DIR", QUIVERA_TEST_ASSET_DIR);
}
inline std::filesystem::path sourceDir() {
    return envPath("QUIVERA_SOURCE_DIR", QUIVERA_TEST_SOURCE_DIR);
}
inline std::filesystem::path buildDir() {
    return envPath("QUIVERA_BUILD_DIR", QUIVERA_TEST_BUILD_DIR);
}

inline std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngSize {
    int width = -1, height = -1;
    bool operator==(const PngSize&) const = default;
};

// Width and height from the IHDR chunk; -1 for a file that is not a PNG.
inline PngSize pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!in || !std::equal(sig, sig + 8, h) || std::string(h + 12, h + 16) != "IHDR") return {};
    auto be = [&](int o) {
        return int((uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) |
                   h[o + 3]);
    };
    return {be(16), be(20)};
}

}  // namespace assettest
