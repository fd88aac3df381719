// Every sound file the game plays exists under its exact name, in the format its name promises,
// with a length that fits its use.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace fs = std::filesystem;
using assettest::assetDir;
using assettest::readBytes;

namespace {

enum class Kind { Wav, Mp3, Caf };

struct SoundFile {
    const char* name;
    Kind kind;
    double minSeconds, maxSeconds;
};

const SoundFile SOUNDS[] = {
    {"Tap.wav", Kind::Wav, 0.02, 0.5},
    {"stickers_inout.mp3", Kind::Mp3, 0.1, 2},
    {"gameover_ok.wav", Kind::Wav, 0.5, 4},
    {"gameover_ko.wav", Kind::Wav, 0.5, 4},
    {"QV_outro.wav", Kind::Wav, 1, 8},
    {"POPIN.wav", Kind::Wav, 0.05, 1},
    {"Select.mp3", Kind::Mp3, 0.05, 1},
    {"CORK_2.WAV", Kind::Wav, 0.05, 1.5},
    {"keys-drop-2.wav", Kind::Wav, 0.3, 3},
    {"sounds_4_wav.mp3", Kind::Mp3, 0.2, 2.5},
    {"success_playful_18.mp3", Kind::Mp3, 0.3, 3},
    {"Wrong_buzzer.mp3", Kind::Mp3, 0.2, 2},
    {"ticktock.mp3", Kind::Mp3, 4, 6},  // plays once with five seconds left
    {"camerashutter1.mp3", Kind::Mp3, 0.1, 1},
    {"QV_miniintro.caf", Kind::Caf, 0.5, 30},  // a notification sound must stay under 30 s
    {"promo_jingle.wav", Kind::Wav, 1, 4},     // the house promotion's jingle
    {"QV_sigla_2min.mp3", Kind::Mp3, 105, 135},
    {"minigamemusic.mp3", Kind::Mp3, 20, 180},
};

uint32_t le(const std::vector<unsigned char>& b, size_t o, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[o + size_t(i)];
    return v;
}
uint64_t be(const std::vector<unsigned char>& b, size_t o, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[o + size_t(i)];
    return v;
}

// Seconds of a 16-bit PCM WAV; -1 when the header is not one.
double wavSeconds(const std::vector<unsigned char>& b) {
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return -1;
    uint32_t rate = 0, blockAlign = 0, bits = 0;
    for (size_t o = 12; o + 8 <= b.size();) {
        const std::string id(b.begin() + long(o), b.begin() + long(o) + 4);
        const uint32_t size = le(b, o + 4, 4);
        if (id == "fmt ") {
            if (le(b, o + 8, 2) != 1) return -1;  // linear PCM only
            rate = le(b, o + 12, 4);
            blockAlign = le(b, o + 20, 2);
            bits = le(b, o + 22, 2);
        } else if (id == "data") {
            if (!rate || bits != 16 || o + 8 + size > b.size()) return -1;
            return double(size) / blockAlign / rate;
        }
        o += 8 + size + (size & 1);
    }
    return -1;
}

// Seconds of an MP3 from its first frame's header and its Xing/Info frame count; -1 when the
// file does not start with a frame sync (or an ID3 tag) or carries no count.
double mp3Seconds(const std::vector<unsigned char>& b) {
    size_t o = 0;
    if (b.size() > 10 && std::string(b.begin(), b.begin() + 3) == "ID3")
        o = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    if (o + 4 > b.size() || b[o] != 0xff || (b[o + 1] & 0xe0) != 0xe0) return -1;
    const bool mpeg1 = (b[o + 1] & 0x18) == 0x18;
    static const int rates1[3] = {44100, 48000, 32000};
    const int rateIndex = (b[o + 2] >> 2) & 3;
    if (!mpeg1 || rateIndex == 3) return -1;
    const bool mono = (b[o + 3] >> 6) == 3;
    const size_t tag = o + 4 + (mono ? 17 : 32);
    if (tag + 12 > b.size()) return -1;
    const std::string id(b.begin() + long(tag), b.begin() + long(tag) + 4);
    if ((id != "Xing" && id != "Info") || !(be(b, tag + 4, 4) & 1)) return -1;
    return double(be(b, tag + 8, 4)) * 1152 / rates1[rateIndex];
}

// Seconds of a 16-bit linear PCM CAF; -1 when it is not one.
double cafSeconds(const std::vector<unsigned char>& b) {
    if (b.size() < 8 || std::string(b.begin(), b.begin() + 4) != "caff" || be(b, 4, 2) != 1)
        return -1;
    double rate = 0;
    uint64_t bytesPerFrame = 0;
    for (size_t o = 8; o + 12 <= b.size();) {
        const std::string id(b.begin() + long(o), b.begin() + long(o) + 4);
        const uint64_t size = be(b, o + 4, 8);
        const size_t body = o + 12;
        if (id == "desc") {
            const uint64_t bits = be(b, body, 8);
            std::memcpy(&rate, &bits, 8);
            if (std::string(b.begin() + long(body) + 8, b.begin() + long(body) + 12) != "lpcm" ||
                be(b, body + 28, 4) != 16)
                return -1;
            bytesPerFrame = be(b, body + 16, 4);
        } else if (id == "data") {
            if (rate <= 0 || !bytesPerFrame || body + size > b.size()) return -1;
            return double(size - 4) / double(bytesPerFrame) / rate;
        }
        o = body + size;
    }
    return -1;
}

}  // namespace

TEST(AssetSounds, EverySoundIsThereInItsFormatWithAFittingLength) {
    for (const auto& s : SOUNDS) {
        SCOPED_TRACE(s.name);
        const fs::path file = assetDir() / "sounds" / s.name;
        ASSERT_TRUE(fs::exists(file)) << "missing sounds/" << s.name;
        // The name must match exactly, case included, as the game asks for it.
        bool exact = false;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            exact |= e.path().filename() == s.name;
        EXPECT_TRUE(exact);
        const auto bytes = readBytes(file);
        const double seconds = s.kind == Kind::Wav   ? wavSeconds(bytes)
                               : s.kind == Kind::Mp3 ? mp3Seconds(bytes)
                                                     : cafSeconds(bytes);
        ASSERT_GT(seconds, 0) << "not a readable "
                              << (s.kind == Kind::Wav   ? "WAV"
                                  : s.kind == Kind::Mp3 ? "MP3"
                                                        : "CAF");
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
    }
}

TEST(AssetSounds, TheFormatReadersRejectTheWrongMagic) {
    // Guards the check above: a WAV named .mp3 or random bytes must not pass as a sound.
    std::vector<unsigned char> junk(64, 0x41);
    EXPECT_LT(wavSeconds(junk), 0);
    EXPECT_LT(mp3Seconds(junk), 0);
    EXPECT_LT(cafSeconds(junk), 0);
    const auto wav = readBytes(assetDir() / "sounds" / "Tap.wav");
    ASSERT_FALSE(wav.empty());
    EXPECT_LT(mp3Seconds(wav), 0);
    EXPECT_LT(cafSeconds(wav), 0);
}

TEST(AssetSounds, TheGamesMixerDecodesEveryEffectAndTrack) {
    // The reminder chime is for the phone's notification centre, not for the mixer.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const auto& s : SOUNDS) {
        if (s.kind == Kind::Caf) continue;
        SCOPED_TRACE(s.name);
        Mix_Chunk* chunk = Mix_LoadWAV((assetDir() / "sounds" / s.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const double seconds = chunk->alen / (44100.0 * 2 * 2);
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
