// A copy of the built assets with files removed or damaged: a file the game cannot be played
// without stops the start with an alert saying the installation is damaged, and every missing
// or damaged file is logged once, with its path.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Alert.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using quivera::Game;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;

namespace {

fs::path builtAssets() {
    const char* env = std::getenv("QUIVERA_ASSET_DIR");
    // An unset and an empty variable are treated alike. The fallback is a relative path, so it
    // depends on the folder the tests are run from.
    return env && *env ? fs::path(env) : fs::path("build/assets");
}

// The built assets as a tree of links, so a test can break one file without copying 35 MB.
struct AssetCopy {
    fs::path root;
    AssetCopy() {
        static std::atomic<int> n{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several copies within one program.
        root = fs::temp_directory_path() /
               ("quivera-assets-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        // An earlier process with the same id may have left its folder behind.
        fs::remove_all(root);
        // A folder is visited before its contents, so it already exists in the copy when the links
        // inside it are made.
        for (const auto& e : fs::recursive_directory_iterator(builtAssets())) {
            fs::path to = root / fs::relative(e.path(), builtAssets());
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(e.path(), to);
        }
    }
    ~AssetCopy() {
        std::error_code ec;
        // Taking an error code keeps this call from throwing on file errors out of the destructor.
        // It deletes the links, not the files they point to.
        fs::remove_all(root, ec);
    }
    fs::path path(const std::string& rel) const { return root / rel; }
    void remove(const std::string& rel) const { fs::remove(path(rel)); }
    // Keeps the first `keep` bytes of the file (a download cut short).
    void truncate(const std::string& rel, size_t keep) const {
        // Follows the link to the real file, as its bytes are needed for the shortened copy.
        std::ifstream in(fs::canonical(path(rel)), std::ios::binary);
        std::string bytes(keep, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(keep));
        // A file shorter than keep gives fewer bytes, so the filler zeros at the end are cut off.
        bytes.resize(static_cast<size_t>(in.gcount()));
        // The link must go before anything is written: writing through it would damage the built
        // assets themselves.
        fs::remove(path(rel));
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    void overwrite(const std::string& rel, const std::string& text) const {
        fs::remove(path(rel));
        std::ofstream(path(rel), std::ios::binary) << text;
    }
};

// Collects the log for as long as it lives. It has to be made before the game to catch what the
// start logs, and it takes its sink away again at the end, so no line can go to a dead object.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        // The sink is a plain function without captures, so the object travels in the second
        // argument and is cast back inside.
        engine::setLogSink(
            [](std::string_view line, void* self) {
                static_cast<LogLines*>(self)->lines.emplace_back(line);
            },
            this);
    }
    ~LogLines() { engine::setLogSink(nullptr, nullptr); }
    int mentioning(const std::string& text) const {
        int n = 0;
        // Adds 1 for a line that has the text, however often it appears there, so the result
        // counts lines.
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// The game reads from this folder while it runs, so the copy must be declared before the harness
// and thus be destroyed after it.
GameHarnessOptions over(const AssetCopy& assets) {
    GameHarnessOptions o;
    o.assetDir = assets.root;
    return o;
}

}  // namespace

TEST(DamagedInstallation, AFileTheGameNeedsStopsTheStartWithAnAlertThatClosesTheGame) {
    struct Case {
        const char* file;
        std::function<void(const AssetCopy&)> damage;
    };
    const std::vector<Case> cases = {
        {"sprites/gui_sheet.json", [](const AssetCopy& a) { a.remove("sprites/gui_sheet.json"); }},
        {"sprites/gui_sheet.json",
         [](const AssetCopy& a) { a.overwrite("sprites/gui_sheet.json", "{\"frames\": [1, 2"); }},
        // A 640 x 960 window draws the "@2x" pictures.
        {"sprites/gui_sheet@2x.png",
         [](const AssetCopy& a) { a.truncate("sprites/gui_sheet@2x.png", 200); }},
        {"sprites/gui_sheet.png", [](const AssetCopy& a) { a.remove("sprites/gui_sheet.png"); }},
        {"sprites/popups_sheet.png",
         [](const AssetCopy& a) { a.remove("sprites/popups_sheet.png"); }},
        {"sprites/wink_sheet.json",
         [](const AssetCopy& a) { a.remove("sprites/wink_sheet.json"); }},
    };
    for (const Case& c : cases) {
        AssetCopy assets;
        // The order matters: the damage is done before the game looks at the files, and the log is
        // listening before the game starts.
        c.damage(assets);
        LogLines log;
        GameHarness h(over(assets));
        int exits = 0;
        // Counts instead of really closing, so the test can go on after the button is pressed.
        h.app().device().setExitHandler([&exits] { ++exits; });
        h.settle(3000);
        Game& g = h.game();

        // Ends the test unless there is exactly one alert, as the lines below read the first one.
        ASSERT_EQ(h.alert().shown.size(), 1u) << c.file;
        EXPECT_EQ(h.alert().shown[0].title, Game::DAMAGED_TITLE) << c.file;
        EXPECT_EQ(h.alert().shown[0].message, Game::DAMAGED_MESSAGE) << c.file;
        EXPECT_EQ(h.alert().shown[0].buttons, std::vector<std::string>{Game::DAMAGED_BUTTON});
        EXPECT_NE(g.scenes().currentSceneName(), "StartScene")
            << c.file << ": no dead start screen";
        ASSERT_FALSE(g.damagedFiles().empty()) << c.file;
        // The list holds longer paths, so the file is looked for within the entry.
        EXPECT_NE(g.damagedFiles().front().find(c.file), std::string::npos)
            << c.file << " named, not " << g.damagedFiles().front();
        EXPECT_EQ(log.mentioning(assets.path(c.file).string()), 1)
            << c.file << " logged once, with its path";

        // The alert alone must not close the game; only the press below does.
        EXPECT_EQ(exits, 0);
        ASSERT_TRUE(h.alert().press(Game::DAMAGED_BUTTON));
        EXPECT_EQ(exits, 1) << c.file << ": the button closes the game";
    }
}

TEST(DamagedInstallation, AWholeCopyStartsAsTheBuildDoes) {
    // Nothing is damaged here. This shows that a tree of links starts like the real folder, so the
    // failures in the other tests come from the damage done there.
    AssetCopy assets;
    GameHarness h(over(assets));
    h.settle();
    EXPECT_TRUE(h.alert().shown.empty());
    EXPECT_TRUE(h.game().damagedFiles().empty());
    EXPECT_EQ(h.game().scenes().currentSceneName(), "StartScene");
}

TEST(DamagedInstallation, FilesTheGameCanDoWithoutAreLoggedOnceAndTheGamePlaysOn) {
    AssetCopy assets;
    // All three sizes of the logo go, so no other size can take its place.
    assets.remove("images/logo.png");
    assets.remove("images/logo@2x.png");
    assets.remove("images/logo@4x.png");
    assets.truncate("sounds/Tap.wav", 100);
    assets.truncate("sounds/QV_sigla_2min.mp3", 4000);
    // This text breaks off inside an array, so it is not valid JSON although the file exists.
    assets.overwrite("fonts/qv_font_new.json", "{\"common\": {\"lineHeight\": 101}, \"chars\": [");
    LogLines log;
    GameHarness h(over(assets));
    h.settle();
    Game& g = h.game();
    EXPECT_TRUE(h.alert().shown.empty());
    EXPECT_EQ(g.scenes().currentSceneName(), "StartScene");
    // The start screen twice more: each visit asks for the logo again.
    for (int i = 0; i < 2; ++i) {
        // Leaving for another screen and coming back makes the start screen be entered anew.
        g.scenes().gotoScene("CreditsScene");
        h.settle();
        g.scenes().gotoScene("StartScene");
        h.settle();
    }
    for (const char* file : {"images/logo.png", "sounds/Tap.wav", "sounds/QV_sigla_2min.mp3",
                             "fonts/qv_font_new.json"})
        EXPECT_EQ(log.mentioning(assets.path(file).string()), 1) << file;
}

TEST(DamagedInstallation, TheDesktopAlertIsDrawnWithoutAnySheet) {
    AssetCopy assets;
    assets.remove("sprites/gui_sheet.json");
    GameHarnessOptions o = over(assets);
    // Uses the alert that the game draws itself, so its texts can be found on the display instead
    // of in a list of shown alerts.
    o.desktopAlert = true;
    GameHarness h(o);
    h.settle();
    EXPECT_TRUE(h.findText(Game::DAMAGED_TITLE));
    EXPECT_TRUE(h.findText(Game::DAMAGED_BUTTON));
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    fs::path dir = fs::path(build ? build : ".") / "screenshots";
    // Does no harm when the folder is already there, and makes any parents that are lacking.
    fs::create_directories(dir);
    EXPECT_TRUE(h.harness().screenshot((dir / "damaged_installation.png").string()));
}
