// Damaged asset files: sheet data and font descriptors with values out of range are refused,
// cut sound files are caught before they play short, and every failing file is logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/audio/AudioFileCheck.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/display/ImageSheet.h"
#include "engine/text/Charset.h"

namespace fs = std::filesystem;
using engine::Charset;
using engine::ImageSheet;

namespace {

// Feeds damaged input to the asset readers and checks two kinds of outcome: Charset leaves out a
// bad glyph or kerning entry and keeps the rest, while bad common metrics, malformed sheet data
// and cut sound files are refused whole with a reason. The JSON cases are literals spliced into a
// good document. The sound cases are cut from the built files, found under QUIVERA_ASSET_DIR or,
// when that is unset or empty, the compiled-in directory. The mixer test also captures the log
// through LogLines, which takes over the engine's log sink for as long as it lives.
fs::path builtAssets() {
    const char* env = std::getenv("QUIVERA_ASSET_DIR");
    return env && *env ? fs::path(env) : fs::path(QUIVERA_TEST_ASSET_DIR);
}

// Binary mode keeps the byte count exact, which the cut lengths below are computed from. A file
// that can't be opened gives an empty string, not an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output empties an existing file first, so the same path can be rewritten with a
// shorter cut. The stream closes on return, so the bytes are written out before a checker opens
// the file.
void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Collects what the engine logs while it lives.
struct LogLines {
    // Owned copies, since the sink receives each line as a view into storage that belongs to the
    // logger.
    std::vector<std::string> lines;
    // The sink is given this object's address, so a LogLines must stay where it was built and must
    // not be copied or moved.
    LogLines() {
        engine::setLogQuiet(true);
        // The lambda captures nothing, so it can serve as a plain function pointer; the object to
        // append to comes back through self.
        engine::setLogSink(
            [](std::string_view line, void* self) {
                static_cast<LogLines*>(self)->lines.emplace_back(line);
            },
            this);
    }
    // The sink is cleared before the vector is destroyed, so no later line can be appended to a
    // dead object. It is set to null and not to an earlier sink, so nesting two of these would
    // leave the outer one without lines after the inner one ends.
    ~LogLines() {
        engine::setLogSink(nullptr, nullptr);
        engine::setLogQuiet(false);
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int mentioning(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// A descriptor with one good glyph ("A") and whatever entries a case adds.
nlohmann::json descriptorWith(const char* moreChars, const char* kerning) {
    // Both arguments are raw JSON pasted in before a closing bracket, so a non-empty one must
    // begin with a comma. The base document holds glyphs 65 and 66 and the pair 65, 66 with amount
    // -2. Text that doesn't parse throws here, before Charset sees it.
    return nlohmann::json::parse(std::string(R"({"common": {"lineHeight": 20, "scaleW": 64,
        "scaleH": 32}, "chars": [{"id": 65, "x": 0, "y": 0, "width": 10, "height": 12,
        "xadvance": 12}, {"id": 66, "x": 12, "y": 0, "width": 8, "height": 12, "xadvance": 9})") +
                                 moreChars + R"(], "kerning": [{"first": 65, "second": 66,
        "amount": -2})" + kerning +
                                 "]}");
}

}  // namespace

// Each case adds exactly one bad entry to the same good document, so one set of expected counts
// fits them all: one entry rejected, two glyphs and one pair left.
TEST(Charset, LeavesOutKerningAndGlyphEntriesWithValuesOutOfRange) {
    struct Case {
        const char* chars;
        const char* kerning;
        const char* why;
    };
    // Some values are chosen to look good after a careless conversion. 4294967361 is 2^32 + 65, so
    // cutting it to 32 bits gives 65, the good pair's first code, and 65.5 truncates to 65 as
    // well. 1114112 is 0x110000, one past the last Unicode code point. The glyph at x 60 with
    // width 10 ends at 70 on a page 64 wide.
    for (const Case& c : {
             Case{"", R"(, {"first": -1, "second": 66, "amount": -3})", "negative first"},
             Case{"", R"(, {"first": 65, "second": -66, "amount": -3})", "negative second"},
             Case{"", R"(, {"first": 65.5, "second": 66, "amount": 1})", "fractional code"},
             Case{"", R"(, {"first": 4294967361, "second": 66, "amount": 1})", "past 32 bits"},
             Case{"", R"(, {"first": 1114112, "second": 66, "amount": 1})", "past Unicode"},
             Case{"", R"(, {"first": "A", "second": 66, "amount": 1})", "code as text"},
             Case{"", R"(, {"second": 66, "amount": 1})", "no first"},
             Case{"", R"(, {"first": 65, "second": 66, "amount": 1e30})", "huge amount"},
             Case{R"(, {"id": -5, "x": 0, "y": 0, "width": 1, "height": 1})", "", "negative id"},
             Case{R"(, {"id": 67, "x": -1, "y": 0, "width": 4, "height": 4})", "", "negative x"},
             Case{R"(, {"id": 67, "x": 60, "y": 0, "width": 10, "height": 4})", "", "off the page"},
             Case{R"(, {"id": 67, "width": 1e40, "height": 4})", "", "huge width"},
             Case{R"(, {"id": 67, "xadvance": "wide"})", "", "advance as text"},
         }) {
        std::string error;
        auto cs = Charset::fromJson(descriptorWith(c.chars, c.kerning), nullptr, &error);
        ASSERT_TRUE(cs) << c.why << ": " << error;
        EXPECT_EQ(cs->rejectedEntries(), 1u) << c.why;
        EXPECT_EQ(cs->glyphCount(), 2u) << c.why;
        EXPECT_EQ(cs->kerningCount(), 1u) << c.why << ": only the good pair stays";
        // Several bad entries would land on this same pair with another amount, so -2 shows that
        // none of them overwrote the good one.
        EXPECT_FLOAT_EQ(cs->kerning('A', 'B'), -2) << c.why;
        // Id -5 wrapped to 32 bits is 4294967291; a glyph found there would mean the negative id
        // was converted before it was checked.
        EXPECT_FALSE(cs->glyph(static_cast<uint32_t>(-5))) << c.why;
    }
}

// Unlike a bad entry, a bad common metric fails the whole descriptor. 1e39 is beyond a float's
// maximum of about 3.4e38, but 1e30 still fits in one, so a check for infinity alone would let
// that line height through.
TEST(Charset, RefusesCommonMetricsOutOfRange) {
    for (const char* common : {R"({"lineHeight": 1e30})", R"({"lineHeight": 20, "scaleW": -1})",
                               R"({"lineHeight": 20, "base": 1e39})"}) {
        auto d = nlohmann::json::parse(std::string(R"({"common": )") + common +
                                       R"(, "chars": [{"id": 65}]})");
        std::string error;
        EXPECT_FALSE(Charset::fromJson(d, nullptr, &error)) << common;
        EXPECT_FALSE(error.empty()) << common;
    }
}

TEST(ImageSheet, SheetDataOutOfShapeIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* why;
    };
    // Parsed first to show that the shared fields are accepted when intact, so the refusals below
    // come from the damage. The frame ends exactly at 64 and 32, which makes the bounds inclusive.
    const char* good = R"({"sheetContentWidth": 64, "sheetContentHeight": 32,
        "frames": [{"name": "a", "x": 0, "y": 0, "width": 64, "height": 32}]})";
    std::string error;
    auto ok = ImageSheet::parseData(good, &error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->frames.size(), 1u);
    EXPECT_EQ(ok->frames[0].name, "a");
    EXPECT_FLOAT_EQ(ok->frames[0].width, 64) << "a frame may touch the sheet's edges";
    // The edge cases miss by one: a frame at x 60 with width 5 ends at 65 on a 64 wide sheet. The
    // opaque, clear and visible boxes each end at 9 in a frame of 8, still well inside the sheet,
    // so a check against the sheet's size alone would not catch them.
    for (const Case& c : {
             Case{"", "empty"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [)", "cut"},
             Case{R"([])", "not an object"},
             Case{R"({"sheetContentHeight": 32, "frames": []})", "no width"},
             Case{R"({"sheetContentWidth": 0, "sheetContentHeight": 32, "frames": []})", "0 wide"},
             Case{R"({"sheetContentWidth": 1e30, "sheetContentHeight": 32, "frames": []})", "huge"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32})", "no frames"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [7]})",
                  "frame not a record"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"name": 3, "x": 0, "y": 0, "width": 1, "height": 1}]})",
                  "name a number"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": -1, "y": 0, "width": 1, "height": 1}]})",
                  "negative x"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": "1", "height": 1}]})",
                  "width as text"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 60, "y": 0, "width": 5, "height": 1}]})",
                  "past the right edge"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 1}]})",
                  "no height"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 8, "height": 8,
                    "opaque": {"x": 2, "y": 2, "width": 7, "height": 4}}]})",
                  "an opaque box past the frame's right edge"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 8, "height": 8,
                    "opaque": {"x": 2, "y": 2, "width": 4}}]})",
                  "an opaque box with no height"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 8, "height": 8, "opaque": [2, 2, 4, 4]}]})",
                  "an opaque box that is not a record"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 8, "height": 8,
                    "clear": {"x": 2, "y": 5, "width": 4, "height": 4}}]})",
                  "a clear box past the frame's bottom edge"},
             Case{R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames":
                  [{"x": 0, "y": 0, "width": 8, "height": 8,
                    "visible": {"x": 5, "y": 0, "width": 4, "height": 8}}]})",
                  "a visible box past the frame's right edge"},
         }) {
        // Without this, the reason left by an earlier case would satisfy the check for a non-empty
        // error.
        error.clear();
        EXPECT_FALSE(ImageSheet::parseData(c.json, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(AudioFileCheck, CutSoundFilesAreCaughtAndWholeOnesPass) {
    enginetest::TempDir dir;
    // Covers both formats, and the WAV extension in both lower and upper case.
    for (const char* name : {"Tap.wav", "CORK_2.WAV", "Select.mp3", "QV_sigla_2min.mp3"}) {
        const fs::path source = builtAssets() / "sounds" / name;
        const std::string bytes = readAll(source);
        // Stops on a missing source, which reads as zero bytes, and makes sure that keeping 30
        // bytes really is a cut.
        ASSERT_GT(bytes.size(), 100u) << name;
        // An empty string means no problem was found; any text is the problem.
        EXPECT_EQ(engine::audioFileProblem(source.string()), "") << name << " as built";
        struct Cut {
            size_t keep;
            const char* what;
        };
        // For a file of 1000 bytes the cuts keep 999, 500, 30 and 0. The first is the hardest to
        // notice, as all but the last byte is intact.
        for (const Cut& cut :
             {Cut{bytes.size() - 1, "one byte short"}, Cut{bytes.size() / 2, "half"},
              Cut{30, "the header only"}, Cut{0, "empty"}}) {
            // The copy keeps the source's name and so its extension; each cut overwrites the one
            // before.
            const fs::path copy = dir.path / name;
            writeAll(copy, std::string_view(bytes).substr(0, cut.keep));
            EXPECT_NE(engine::audioFileProblem(copy.string()), "") << name << " cut: " << cut.what;
        }
    }
    EXPECT_NE(engine::audioFileProblem((dir.path / "absent.wav").string()), "");
}

TEST(AudioFileCheck, TheMixerRefusesACutFileAndLogsItOnceWithItsPath) {
    enginetest::TempDir dir;
    const std::string wav = readAll(builtAssets() / "sounds" / "Tap.wav");
    const std::string mp3 = readAll(builtAssets() / "sounds" / "minigamemusic.mp3");
    const fs::path cutWav = dir.path / "Tap.wav", cutMp3 = dir.path / "minigamemusic.mp3";
    writeAll(cutWav, std::string_view(wav).substr(0, wav.size() / 2));
    writeAll(cutMp3, std::string_view(mp3).substr(0, mp3.size() / 2));

    // With the device or without: a machine without sound still reports the damaged file.
    for (bool open : {true, false}) {
        // Built in this order so that the log and the clock are destroyed after the mixer that
        // uses them. A new mixer for each round starts with no remembered files, so the second
        // round has to log both paths again.
        LogLines log;
        engine::ManualFrameClock clock;
        engine::Mixer mixer(clock);
        if (open) {
            // Must be set before open() so that a machine without a sound device can still open
            // one. A driver already chosen in the environment is kept.
            if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
            ASSERT_TRUE(mixer.open());
        }
        // Repeated loads must keep failing without adding log lines; both the sound and the stream
        // path are tried.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(mixer.loadSound(cutWav.string()));
            EXPECT_FALSE(mixer.loadStream(cutMp3.string()));
        }
        EXPECT_EQ(log.mentioning(cutWav.string()), 1) << "device open: " << open;
        EXPECT_EQ(log.mentioning(cutMp3.string()), 1) << "device open: " << open;
        // Two paths, each held once, after six failed loads.
        EXPECT_EQ(mixer.unreadable().size(), 2u);
        if (open) {
            // The whole file shares its name with the cut copy, so this shows that failures are
            // remembered by path, and that the mixer still loads after refusing others.
            EXPECT_TRUE(mixer.loadSound((builtAssets() / "sounds" / "Tap.wav").string()));
            mixer.close();
        }
    }
}
