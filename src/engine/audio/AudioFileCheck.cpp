/*
 * Judges a sound file by its full size and at most its first 64 KiB. The path version reads those
 * bytes and passes them on with the extension, which picks the WAV or the MP3 check. Both compare
 * offsets with the bytes at hand before reading and with the file size to find a cut, and stay
 * silent where the headers prove nothing.
 */
#include "engine/audio/AudioFileCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {
// Enough for an ID3v2 tag of a few kilobytes and the first frame after it.
constexpr size_t HEAD_BYTES = 64 * 1024;

// Four bytes must follow `at`. The cast to unsigned char comes first because a char of 0x80 or
// more may be negative and would set the upper bits when widened.
uint32_t le32(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint32_t be32(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::string wavProblem(std::string_view head, uint64_t size) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return "not a RIFF/WAVE file";
    // Walk the chunks to "data"; only its declared length matters for a cut file.
    uint64_t at = 12;
    while (at + 8 <= head.size()) {
        std::string_view id = head.substr(at, 4);
        uint64_t length = le32(head, at + 4);
        if (id == "data") {
            if (at + 8 + length > size)
                return "cut short: its sound data needs " + std::to_string(at + 8 + length) +
                       " bytes, the file has " + std::to_string(size);
            return "";
        }
        // Chunks are padded to an even length that the declared one leaves out: 27 bytes at 12 put
        // the next chunk at 12 + 8 + 27 + 1 = 48.
        at += 8 + length + (length & 1);
    }
    // With room left in the file for another chunk header, "data" may simply lie beyond the bytes
    // read, so nothing is reported.
    return at + 8 > size ? "cut short before its sound data" : "";
}

std::string mp3Problem(std::string_view head, uint64_t size) {
    size_t at = 0;
    if (head.size() >= 10 && head.substr(0, 3) == "ID3") {
        auto b = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<unsigned char>(head[i]));
        };
        // Seven bits count in each length byte: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, so the first
        // frame starts at 10 + 257 = 267, or at 277 with a footer.
        uint32_t tag =
            (b(6) & 0x7f) << 21 | (b(7) & 0x7f) << 14 | (b(8) & 0x7f) << 7 | (b(9) & 0x7f);
        at = 10 + tag + ((b(5) & 0x10) ? 10 : 0);
        if (at >= size) return "cut short inside its ID3 tag";
    }
    if (at + 4 > head.size()) return size <= at + 4 ? "cut short before its first frame" : "";
    auto byte = [&](size_t i) { return static_cast<unsigned char>(head[at + i]); };
    if (byte(0) != 0xff || (byte(1) & 0xe0) != 0xe0) return "no MP3 frame where one should start";
    const bool mpeg1 = (byte(1) & 0x18) == 0x18;
    const bool mono = (byte(3) & 0xc0) == 0xc0;
    const size_t side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const size_t tagAt = at + 4 + side;
    // The 16 bytes are name, flags, frame count and byte count, so these two tests cover the reads
    // below.
    if (tagAt + 16 > size) return "cut short inside its first frame";
    if (tagAt + 16 > head.size()) return "";
    std::string_view name = head.substr(tagAt, 4);
    if (name != "Xing" && name != "Info") return "";  // no tag: nothing says how long it should be
    uint32_t flags = be32(head, tagAt + 4);
    if (!(flags & 2)) return "";
    size_t bytesAt = tagAt + 8 + ((flags & 1) ? 4 : 0);
    // The tag counts from the first frame, so the ID3 tag before it is added.
    uint64_t expected = at + uint64_t(be32(head, bytesAt));
    if (expected > size)
        return "cut short: its tag says " + std::to_string(expected) + " bytes, the file has " +
               std::to_string(size);
    return "";
}
}  // namespace

std::string audioDataProblem(std::string_view head, uint64_t fileSize, std::string_view extension) {
    std::string ext(extension);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (fileSize == 0) return "the file is empty";
    if (ext == ".wav") return wavProblem(head, fileSize);
    if (ext == ".mp3") return mp3Problem(head, fileSize);
    return "";
}

std::string audioFileProblem(const std::string& path) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return "the file is missing";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "the file cannot be opened";
    std::string head(static_cast<size_t>(std::min<uint64_t>(size, HEAD_BYTES)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (static_cast<size_t>(in.gcount()) != head.size()) return "the file cannot be read";
    return audioDataProblem(head, size, std::filesystem::path(path).extension().string());
}

}  // namespace engine
