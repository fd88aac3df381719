// The window's size and full-screen state kept between runs in the data folder: what is read
// back, and what is refused so a damaged or strange file never opens an unusable window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/window/WindowMemory.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

class WindowMemoryTest : public ::testing::Test {
protected:
    fs::path file() const { return g.dataDir() / WindowMemory::FILE_NAME; }
    void write(const std::string& text) { std::ofstream(file()) << text; }
    GameHarness g;
};

TEST_F(WindowMemoryTest, WhatIsSavedIsReadBack) {
    for (const WindowState s : {WindowState{560, 1000, false}, WindowState{750, 1334, true}}) {
        ASSERT_TRUE(saveWindowState(file(), s));
        EXPECT_EQ(loadWindowState(file()), s);
    }
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".new")) << "the file is written whole";
}

TEST_F(WindowMemoryTest, AFileThatCannotGiveAWindowIsIgnored) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "width=640"},
        {"cut short", "{\"width\": 640, \"hei"},
        {"no height", "{\"width\": 640}"},
        {"text for a number", "{\"width\": \"640\", \"height\": 960}"},
        {"fractional", "{\"width\": 640.5, \"height\": 960}"},
        {"too small", "{\"width\": 20, \"height\": 960}"},
        {"negative", "{\"width\": -640, \"height\": 960}"},
        {"too large", "{\"width\": 640, \"height\": 100000}"},
    };
    for (const Case& c : cases) {
        write(c.text);
        EXPECT_EQ(loadWindowState(file()), std::nullopt) << c.what;
    }
    fs::remove(file());
    EXPECT_EQ(loadWindowState(file()), std::nullopt) << "no file";
    // A full-screen flag that is not a flag is windowed.
    write("{\"width\": 640, \"height\": 960, \"fullscreen\": \"yes\"}");
    EXPECT_EQ(loadWindowState(file()), (WindowState{640, 960, false}));
}

// Headless runs have no window: nothing is restored and nothing written.
TEST_F(WindowMemoryTest, AHeadlessGameKeepsNoWindow) {
    saveWindowState(file(), {560, 1000, true});
    WindowMemory memory(g.app(), file());
    memory.restore();
    EXPECT_FALSE(g.game().display().isFullscreen());
    EXPECT_EQ(memory.current(), std::nullopt);
    fs::remove(file());
    EXPECT_FALSE(memory.save());
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
}  // namespace quivera::testing
