// The built sprite sheets: every sheet the game registers, each with its data in frame
// order inside its content size, no frames overlapping, and @2x/@4x images at exactly two and
// four times the plain size. Also the builder's own failures on a broken sheet folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace fs = std::filesystem;
using assettest::assetDir;
using assettest::pngSize;
using assettest::PngSize;

namespace {

// One row of the expected registry: the sheet's name without extension, its size at the plain
// scale, and its frame names in the order the built data must list them.
struct SheetInfo {
    const char* file;
    int width, height;
    std::vector<std::string> frames;
};

// Numbers from `from` to `to` inclusive, so seq("back_", 1, 3) gives back_1, back_2, back_3. The
// result is empty when `from` is greater than `to`.
std::vector<std::string> seq(const std::string& stem, int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(stem + std::to_string(i));
    return v;
}
// Sorts a copy as plain text, not by number: front_1 is followed by front_10 to front_17, and
// front_2 comes after those. The sheets that use it expect that order in their data, so replacing
// it with a bare seq() would fail the name comparison.
std::vector<std::string> textOrder(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}
// Concatenates the parts in the order given and neither sorts nor removes duplicates, so the
// position of each part in the call decides the frame order.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The sheet registry of the game: file, content size and frame names in frame order.
const std::vector<SheetInfo>& sheets() {
    // Built once, on the first call, and then shared, so the returned reference stays valid for
    // the rest of the run. A sheet added here also needs the count in the registry test raised.
    static const std::vector<SheetInfo> all = {
        {"gui_sheet",
         512,
         512,
         {"avatar_shadow",
          "badge",
          "bar_bottom",
          "btn_bar_settings",
          "btn_base",
          "btn_coins",
          "btn_connect",
          "btn_credits",
          "btn_day",
          "btn_energy",
          "btn_facebook",
          "btn_fascino",
          "btn_leaderboards",
          "btn_menu",
          "btn_minigame_base",
          "btn_minigame_play",
          "btn_play",
          "btn_popolarita",
          "btn_settings",
          "btn_simpatia",
          "btn_twitter",
          "diario_bar",
          "diario_frame",
          "exa_fascino",
          "exa_fascino_off",
          "exa_popolarita",
          "exa_popolarita_off",
          "exa_simpatia",
          "exa_simpatia_off",
          "guest_badge",
          "guest_badge_nominated",
          "guest_base",
          "icon_coins",
          "icon_energy",
          "icon_energy_white",
          "icon_fascino",
          "icon_play",
          "icon_popolarita",
          "icon_simpatia",
          "name_base",
          "timeline_base",
          "timeline_indicator",
          "title_base",
          "title_close",
          "top_bar_base"}},
        {"gui2_sheet",
         512,
         512,
         {"chat", "dinner", "doors", "fashion", "fx_light", "guests_base", "memory", "minigame_bar",
          "minigame_clock", "minigame_max", "wink"}},
        {"catalog_sheet",
         512,
         512,
         {"bottom", "canvas", "eyebrows", "eyes", "hair", "head", "mouth", "nose", "podio_F",
          "podio_M", "rullo", "rullo_color", "schedar_popup", "shoes", "sym_F", "sym_M", "top"}},
        {"popups_sheet",
         512,
         512,
         {"button_cancel", "button_close", "button_confirm", "popup_bottom", "popup_buy_coins",
          "popup_buy_energy", "popup_center", "popup_display_black", "popup_display_blue",
          "popup_display_green", "popup_display_orange", "popup_display_red", "popup_tbase_bottom",
          "popup_tbase_center", "popup_tbase_top", "popup_top"}},
        {"tutorial_house1_sheet", 293, 154, {"blank", "MainScene_1"}},
        {"tutorial_house2_sheet", 233, 100, {"blank", "MainScene_2"}},
        {"tutorial_house3_sheet", 233, 154, {"blank", "MainScene_3"}},
        {"tutorial_house4_sheet", 218, 103, {"blank", "MainScene_4"}},
        {"tutorial_house5_sheet", 218, 124, {"blank", "MainScene_5"}},
        {"tutorial_house6_sheet", 224, 133, {"blank", "MainScene_6"}},
        {"tutorial_creator_sheet", 512, 288, join({{"blank"}, seq("AvatarCreatorScreen_", 1, 4)})},
        {"tutorial_activities1_sheet", 230, 178, {"blank", "ActivitiesScene_1"}},
        {"tutorial_activities2_sheet", 230, 142, {"blank", "ActivitiesScene_2"}},
        {"helppanel_sheet", 512, 64, {"topBase", "middleBase", "bottomBase"}},
        {"camera_sheet",
         512,
         128,
         {"back", "bgs", "btn_base", "camera", "camera_btn", "facebook", "logo", "mail", "save",
          "signs", "twitter"}},
        {"doors_sheet", 256, 512, join({seq("back_", 1, 9), seq("front_", 1, 9)})},
        {"flatcards_sheet", 256, 512, join({{"back"}, textOrder(seq("front_", 1, 17))})},
        {"icons_sheet", 512, 512, textOrder(seq("icon_", 1, 22))},
        {"balloons_sheet", 384, 318, {"balloon_bottom", "balloon_dx", "balloon_sx"}},
        {"fashion_sheet", 512, 256,
         join({{"balloon", "base"},
               seq("bottom_", 1, 3),
               {"bottom_bar", "color_swatch", "indicator_ok"},
               seq("mark_", 1, 8),
               seq("shoes_", 1, 2),
               seq("top_", 1, 5)})},
        {"dinner_sheet", 256, 512,
         join({seq("food_", 1, 13),
               {"shadow", "balloon", "check_nok", "check_ok"},
               seq("plated_", 1, 13)})},
        {"wink_sheet",
         512,
         64,
         {"bottom_bar", "target_bar", "kiss", "heart", "angry1", "cloud1", "cloud3"}},
    };
    return all;
}

// A file that cannot be opened leaves the result null, which callers catch by testing is_object().
// A file that opens but holds malformed JSON throws the parser's exception instead, which ends the
// test as a failure.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json j;
    if (in) in >> j;
    return j;
}

// Every built sheet at 1x, 2x and 4x: its name, the picture's suffix and scale, the sheet's data
// and its pixels as RGBA bytes.
void forEachSheetPicture(
    const std::function<void(const std::string& name, const char* suffix, int k,
                             const nlohmann::json& data, const SDL_Surface* pixels)>& visit) {
    // The ASSERTs below return from this function alone: the remaining sheets go unvisited and the
    // caller carries on, with the failure already recorded. The surface belongs to this function
    // and is freed right after the visit, so a visitor must not keep the pointer or anything into
    // its pixels.
    for (const auto& e : fs::directory_iterator(assetDir() / "sprites")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        const auto data = readJson(e.path());
        // A JSON file beside the sheets that has no frame list is not a sheet and is passed over,
        // as is one that could not be opened.
        if (!data.is_object() || !data.contains("frames")) continue;
        for (auto [suffix, k] : {std::pair{"", 1}, {"@2x", 2}, {"@4x", 4}}) {
            SDL_Surface* raw =
                IMG_Load((assetDir() / "sprites" / (name + suffix + ".png")).c_str());
            ASSERT_TRUE(raw) << name << suffix;
            // RGBA32 means the bytes lie as R, G, B, A in memory on either byte order, so visitors
            // can read alpha at byte 3 of each 4-byte pixel whatever format the PNG was stored in.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            // Conversion makes a new surface, so the loaded one can go at once, before the ASSERT
            // that might leave the function.
            SDL_FreeSurface(raw);
            ASSERT_TRUE(s);
            visit(name, suffix, k, data, s);
            SDL_FreeSurface(s);
        }
    }
}

}  // namespace

TEST(AssetSheets, EverySheetOfTheGameIsBuiltWithItsSizeAndFrameNames) {
    // Pins the length of the table itself, so a row dropped from it by accident fails here instead
    // of quietly shrinking the check.
    ASSERT_EQ(sheets().size(), 22u);
    for (const auto& s : sheets()) {
        SCOPED_TRACE(s.file);
        const auto data = readJson(assetDir() / "sprites" / (std::string(s.file) + ".json"));
        // Stops before the fields are read: a missing file comes back as null, and indexing that
        // would hide the real cause.
        ASSERT_TRUE(data.is_object()) << "no sheet data sprites/" << s.file << ".json";
        EXPECT_EQ(data["sheetContentWidth"], s.width);
        EXPECT_EQ(data["sheetContentHeight"], s.height);
        std::vector<std::string> names;
        for (const auto& f : data["frames"]) names.push_back(f["name"]);
        // Comparing whole vectors checks count, spelling and order together. Order matters as much
        // as presence, since a swapped pair of names fails too.
        EXPECT_EQ(names, s.frames);
    }
}

// Starts from the source folders, not from the registry above, so a sheet added under art/sheets
// is covered without touching the tests. In sheet.json the frames are plain names; in the built
// data they are objects with a name and a rectangle.
TEST(AssetSheets, FramesFollowTheSourceOrderInsideTheSheetWithoutOverlapping) {
    const fs::path src = assettest::sourceDir() / "art" / "sheets";
    ASSERT_TRUE(fs::is_directory(src));
    int checked = 0;
    for (const auto& dir : fs::directory_iterator(src)) {
        // Entries without a sheet.json are not sheet sources and do not count towards `checked`.
        if (!fs::exists(dir.path() / "sheet.json")) continue;
        const std::string name = dir.path().filename().string();
        SCOPED_TRACE(name);
        const auto source = readJson(dir.path() / "sheet.json");
        const auto built = readJson(assetDir() / "sprites" / (name + ".json"));
        ASSERT_TRUE(built.is_object()) << "sheet not built";
        ++checked;
        const int W = built["sheetContentWidth"], H = built["sheetContentHeight"];
        EXPECT_EQ(W, source["sheetContentWidth"].get<int>());
        EXPECT_EQ(H, source["sheetContentHeight"].get<int>());
        const auto& frames = built["frames"];
        // Fatal, because the loop below uses one index for both lists and would run past the end
        // of a shorter source list.
        ASSERT_EQ(frames.size(), source["frames"].size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto& f = frames[i];
            // The message counts frames from one, so index 0 is reported as frame 1.
            EXPECT_EQ(f["name"], source["frames"][i]) << "frame " << i + 1;
            const int x = f["x"], y = f["y"], w = f["width"], h = f["height"];
            // Edges may touch the border: in a sheet 64 wide, x 24 with width 40 ends at exactly
            // 64 and passes, while x 25 fails. Empty frames are refused as well.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= W && y + h <= H)
                << f["name"] << " lies outside the sheet";
            // Starting at i + 1 compares each pair once and never a frame with itself. Three
            // frames give the pairs 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const auto& g = frames[j];
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis. Sharing an edge is allowed: x 0 with width 10 and a neighbour at x
                // 10 pass, a neighbour at x 9 in the same rows does not.
                const bool apart =
                    x + w <= g["x"].get<int>() || g["x"].get<int>() + g["width"].get<int>() <= x ||
                    y + h <= g["y"].get<int>() || g["y"].get<int>() + g["height"].get<int>() <= y;
                EXPECT_TRUE(apart) << f["name"] << " overlaps " << g["name"];
            }
        }
        // A missing or unreadable picture yields a size of -1 by -1, so it fails this comparison
        // without a separate existence check.
        for (auto [suffix, k] : {std::pair{"", 1}, {"@2x", 2}, {"@4x", 4}})
            EXPECT_EQ(pngSize(assetDir() / "sprites" / (name + suffix + ".png")),
                      (PngSize{W * k, H * k}))
                << name << suffix << ".png";
    }
    // Without this, a source folder holding no sheets would let the loop pass having compared
    // nothing.
    EXPECT_GT(checked, 0);
}

// Checks the optional "opaque" and "clear" boxes of a frame against the real pixels at all three
// scales. The boxes are given relative to the frame, in plain-size units, and may be fractional,
// hence the doubles.
TEST(AssetSheets, AFramesOpaqueBoxIsOfFullAlphaAndItsClearBoxOfNoneAtEveryScale) {
    struct Kind {
        const char* key;
        Uint8 alpha;  // what every pixel of the box has
        // Counted across all sheets, to prove at the end that boxes of this kind were really
        // found.
        int boxes = 0;
    };
    // The order matters: the closing checks take index 0 as opaque and index 1 as clear. The
    // visitor captures the array by reference so that the counts survive from one picture to the
    // next.
    Kind kinds[] = {{"opaque", 255}, {"clear", 0}};
    forEachSheetPicture([&](const std::string& name, const char* suffix, int k,
                            const nlohmann::json& data, const SDL_Surface* s) {
        for (const auto& f : data["frames"])
            for (Kind& kind : kinds) {
                if (!f.contains(kind.key)) continue;
                const auto& o = f[kind.key];
                const double ox = o["x"], oy = o["y"], ow = o["width"], oh = o["height"];
                // Tested against the frame's own width and height because the box is measured from
                // the frame's corner, not from the sheet's.
                EXPECT_TRUE(ox >= 0 && oy >= 0 && ow > 0 && oh > 0 &&
                            ox + ow <= f["width"].get<double>() &&
                            oy + oh <= f["height"].get<double>())
                    << name << " " << f["name"] << ": the " << kind.key
                    << " box lies outside the frame";
                const double fx = f["x"], fy = f["y"];
                // The pixels wholly inside the box, as the game takes them.
                const int x0 = int(std::ceil((fx + ox) * k)), y0 = int(std::ceil((fy + oy) * k));
                // The near edge rounds up and the far edge down, so a pixel the box covers in part
                // is left out. With fx 10, ox 0.3 and ow 5.4 at 1x, the near edge 10.3 becomes 11
                // and the far edge 15.7 becomes 15, leaving pixels 11 to 14. At 2x, 20.6 and 31.4
                // give 21 to 30.
                const int x1 = int(std::floor((fx + ox + ow) * k));
                const int y1 = int(std::floor((fy + oy + oh) * k));
                int other = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        // Rows are stepped by pitch, which may be larger than four times the width
                        // when the surface pads its rows.
                        const Uint8* p =
                            static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                        // Adds one for each pixel with the wrong alpha, so a bad box gives a
                        // single failure with a count instead of one per pixel.
                        other += p[3] != kind.alpha;
                    }
                EXPECT_EQ(other, 0) << name << suffix << " " << f["name"] << " " << kind.key;
                // Each box is visited once per scale; counting at 1x alone keeps the total the
                // number of boxes, not three times that.
                if (k == 1) ++kind.boxes;
            }
    });
    EXPECT_GT(kinds[0].boxes, 0) << "no frame of any sheet is opaque anywhere";
    EXPECT_GT(kinds[1].boxes, 0) << "no frame of any sheet is clear anywhere";
}

// The counterpart of the opaque check: here the pixels outside the box matter, so rounding goes
// outward. A pixel the box merely touches may show something and must not be counted as margin.
TEST(AssetSheets, AFrameIsFullyTransparentOutsideItsVisibleBoxAtEveryScale) {
    int boxes = 0;
    forEachSheetPicture([&](const std::string& name, const char* suffix, int k,
                            const nlohmann::json& data, const SDL_Surface* s) {
        for (const auto& f : data["frames"]) {
            if (!f.contains("visible")) continue;
            const auto& v = f["visible"];
            const double fx = f["x"], fy = f["y"], fw = f["width"], fh = f["height"];
            const double vx = v["x"], vy = v["y"], vw = v["width"], vh = v["height"];
            // Besides lying in the frame, the box must be smaller than it in at least one
            // direction. A box equal to the whole frame would say nothing about margins and is
            // refused.
            EXPECT_TRUE(vx >= 0 && vy >= 0 && vw > 0 && vh > 0 && vx + vw <= fw && vy + vh <= fh &&
                        (vw < fw || vh < fh))
                << name << " " << f["name"] << ": the visible box is not a part of the frame";
            // Every pixel the box touches, as the game takes it before its ring of one.
            const int x0 = int(std::floor((fx + vx) * k)), y0 = int(std::floor((fy + vy) * k));
            // With fx 10, vx 2.5 and vw 3 at 1x, the edges 12.5 and 15.5 become 12 and 16, so
            // pixels 12 to 15 count as inside the box.
            const int x1 = int(std::ceil((fx + vx + vw) * k));
            const int y1 = int(std::ceil((fy + vy + vh) * k));
            int shown = 0;
            // Walks this frame's pixels and no others; neighbours on the sheet have their own
            // boxes and would otherwise show up as false failures.
            for (int y = int(fy * k); y < int((fy + fh) * k); ++y)
                for (int x = int(fx * k); x < int((fx + fw) * k); ++x) {
                    if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
                    // Any alpha above zero counts, so even a faint antialiased edge outside the
                    // box fails.
                    shown += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] != 0;
                }
            EXPECT_EQ(shown, 0) << name << suffix << " " << f["name"]
                                << ": pixels that show outside the visible box";
            if (k == 1) ++boxes;
        }
    });
    EXPECT_GT(boxes, 0) << "no frame of any sheet has see-through margins";
}

TEST(AssetSheets, EveryTutorialSheetStartsWithAOnePointBlankFrame) {
    for (const char* sheet :
         {"tutorial_house1_sheet", "tutorial_house2_sheet", "tutorial_house3_sheet",
          "tutorial_house4_sheet", "tutorial_house5_sheet", "tutorial_house6_sheet",
          "tutorial_creator_sheet", "tutorial_activities1_sheet", "tutorial_activities2_sheet"}) {
        const auto data = readJson(assetDir() / "sprites" / (std::string(sheet) + ".json"));
        ASSERT_TRUE(data.is_object()) << sheet << " not built";
        // Position is part of the check: the blank must be the first frame, not merely present
        // somewhere in the list.
        const auto& blank = data["frames"][0];
        EXPECT_EQ(blank["name"], "blank") << sheet;
        EXPECT_EQ(blank["width"], 1) << sheet;
        EXPECT_EQ(blank["height"], 1) << sheet;
    }
}

TEST(AssetSheets, LoosePicturesHaveTheirDoubleAndQuadrupleSizes) {
    // The directory walk does not descend, so catalog/icons has to be named beside its parent.
    for (const char* folder : {"images", "catalog", "catalog/icons"}) {
        const fs::path dir = assetDir() / folder;
        // A folder that was not built is skipped, not failed, so this test does not prove that any
        // of the three exists.
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string stem = e.path().stem().string();
            if (e.path().extension() != ".png" || stem.ends_with("@2x") || stem.ends_with("@4x"))
                continue;
            const PngSize one = pngSize(e.path());
            // An unreadable base reports -1; stopping here keeps that from being doubled into a
            // misleading expected size of -2.
            ASSERT_GT(one.width, 0) << e.path();
            EXPECT_EQ(pngSize(dir / (stem + "@2x.png")), (PngSize{one.width * 2, one.height * 2}))
                << folder << "/" << stem;
            EXPECT_EQ(pngSize(dir / (stem + "@4x.png")), (PngSize{one.width * 4, one.height * 4}))
                << folder << "/" << stem;
        }
    }
}

// ------------------------------------------------------------------ the builder on bad input

namespace {

// A throwaway source folder for one run of the sheet builder. Input goes into `dir`, while the log
// and the output land beside it under `root`, so the builder's own files never mix with the
// sources it reads.
struct Fixture {
    fs::path root, dir;
    explicit Fixture(const std::string& name) {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("quivera-sheet-" + name + "-" + std::to_string(::getpid()));
        // The folder carries the sheet's name because the built files are expected under it: a
        // folder tiny_sheet leads to tiny_sheet.json.
        dir = root / name;
        // Clears what an earlier run with the same process id may have left, since a stray SVG is
        // itself one of the builder's error cases.
        fs::remove_all(root);
        fs::create_directories(dir);
    }
    ~Fixture() { fs::remove_all(root); }
    const fs::path& sheet() const { return dir; }
    void json(int w, int h, const std::vector<std::string>& frames) const {
        nlohmann::json j = {
            {"sheetContentWidth", w}, {"sheetContentHeight", h}, {"frames", frames}};
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the builder starts.
        std::ofstream(sheet() / "sheet.json") << j.dump();
    }
    // One rectangle covers the whole viewBox, so the picture has no transparent margin and its
    // drawn size equals the w and h given.
    void svg(const std::string& name, int w, int h) const {
        std::ofstream(sheet() / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
            << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\""
            << h << "\" fill=\"#ff2d95\"/></svg>";
    }
    // Runs the builder; returns its exit code and leaves its messages in `output`.
    int build(std::string& output) const {
        const fs::path tool = assettest::buildDir() / "tools" / "quivera-sheetbuild";
        const fs::path log = root / "log.txt";
        // The quotes keep paths with spaces whole. The redirection of stderr must follow that of
        // stdout, or error messages would miss the log.
        const std::string cmd = "'" + tool.string() + "' sheet '" + sheet().string() + "' '" +
                                (root / "out").string() + "' >'" + log.string() + "' 2>&1";
        // On POSIX this is a wait status, so a tool that exits with 1 comes back as 256. Compare
        // it with zero and not with a particular code.
        const int rc = std::system(cmd.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return rc;
    }
};

}  // namespace

TEST(AssetSheetBuilder, ABrokenSheetFailsNamingTheFrame) {
    struct Case {
        const char* what;
        std::vector<std::string> listed;
        std::vector<std::pair<std::string, int>> svgs;  // name, size (0: not an SVG)
        // The frame name with its quotes, as the message must print it. The quotes keep a chance
        // match inside another word from passing.
        const char* named;
    };
    // The sheet is 32 by 32 in each case, so a 10-point star fits and the 40-point frame cannot.
    // Each row breaks one thing, and the expected name is the frame at fault, not its healthy
    // neighbour.
    const std::vector<Case> cases = {
        {"a listed frame without its SVG", {"star", "moon"}, {{"star", 10}}, "\"moon\""},
        {"an SVG that sheet.json does not list",
         {"star"},
         {{"star", 10}, {"ghost", 10}},
         "\"ghost\""},
        {"a frame too big for the sheet",
         {"star", "huge"},
         {{"star", 10}, {"huge", 40}},
         "\"huge\""},
        {"a frame listed twice", {"star", "star"}, {{"star", 10}}, "\"star\""},
        {"an SVG that is not one",
         {"star", "scribble"},
         {{"star", 10}, {"scribble", 0}},
         "\"scribble\""},
    };
    for (const auto& c : cases) {
        // A new fixture per case, destroyed at the end of the turn: an SVG left from the previous
        // case would be unlisted in this one and cause the wrong error.
        Fixture fx("broken_sheet");
        fx.json(32, 32, c.listed);
        for (const auto& [n, size] : c.svgs) {
            if (size > 0)
                fx.svg(n, size, size);
            else
                std::ofstream(fx.sheet() / (n + ".svg")) << "<svg not closed";
        }
        std::string out;
        EXPECT_NE(fx.build(out), 0) << c.what;
        EXPECT_NE(out.find(c.named), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find("broken_sheet"), std::string::npos) << c.what << ": " << out;
    }
}

// The blank frame is listed but gets no SVG. It must still build, as a frame one point wide,
// whereas any other listed name without its SVG is expected to fail as in the test above.
TEST(AssetSheetBuilder, BuildsFramesInListOrderWithAnUndrawnBlank) {
    Fixture fx("tiny_sheet");
    // The list order differs from both the alphabet and the order in which the SVGs are written,
    // so the index checks below show that the list alone decides.
    fx.json(64, 32, {"wide", "blank", "dot"});
    fx.svg("dot", 6, 6);
    std::ofstream(fx.sheet() / "wide.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 "
           "20\"><rect width=\"40\" height=\"20\" fill=\"#27e1ff\"/></svg>";
    std::string out;
    ASSERT_EQ(fx.build(out), 0) << out;
    const auto data = readJson(fx.root / "out" / "tiny_sheet.json");
    ASSERT_EQ(data["frames"].size(), 3u);
    EXPECT_EQ(data["frames"][0]["name"], "wide");
    EXPECT_EQ(data["frames"][0]["width"], 40);
    EXPECT_EQ(data["frames"][0]["height"], 20);
    EXPECT_EQ(data["frames"][1]["name"], "blank");
    EXPECT_EQ(data["frames"][1]["width"], 1);
    EXPECT_EQ(data["frames"][2]["name"], "dot");
    // The sheet's 64 by 32 at four times the size; the picture keeps the whole sheet's dimensions
    // even though the frames fill only part of it.
    EXPECT_EQ(pngSize(fx.root / "out" / "tiny_sheet@4x.png"), (PngSize{256, 128}));
}
