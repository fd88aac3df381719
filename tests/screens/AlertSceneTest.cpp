// The alert overlay: its parameters, its single "OK", and the screen below it left untouched.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "screens/AlertScene.h"
#include "ui/Popups.h"

namespace quivera::testing {
namespace {

// Shows the alert over a running game and checks it from two sides: the popup that its arguments
// build, and the scene below, which must get no touch while the alert is up and must be told once
// when it ends. The popup is looked up by name, so a test settles the game before asking for it.
Popup* alertPopup(GameHarness& g) {
    return dynamic_cast<Popup*>(g.find("alertPopup"));
}

struct ParamsCase {
    const char* label;
    AlertArgs args;
    float middleHeight;
    bool hasText;
};

TEST(AlertScene, ParametersShapeThePopup) {
    AlertArgs withText{.title = "Titolo", .text = "Riga 1\nRiga 2", .height = 120};
    AlertArgs titleOnly{.title = "Titolo"};
    AlertArgs emptyText{.title = "Titolo", .text = ""};
    AlertArgs badHeight{.title = "Titolo", .height = -5};
    // Only the first case gives a usable height. A missing or negative one falls back to 100, and
    // an empty text counts as none, so no text box is made.
    const ParamsCase cases[] = {
        {"text and height", withText, 120, true},
        {"title only", titleOnly, 100, false},
        {"empty text", emptyText, 100, false},
        {"negative height", badHeight, 100, false},
    };
    for (const ParamsCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameHarness g;
        g.settle();
        g.game().navigator().show(c.args, {.isModal = true});
        g.settle();
        Popup* p = alertPopup(g);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->center);
        EXPECT_FLOAT_EQ(p->center->height(), c.middleHeight);
        EXPECT_EQ(p->textBox != nullptr, c.hasText);
        EXPECT_TRUE(g.findText("Titolo"));
        // "OK" is the only way out.
        EXPECT_TRUE(p->confirmButton);
        EXPECT_FALSE(p->closeButton);
        EXPECT_FALSE(p->cancelButton);
        EXPECT_FLOAT_EQ(p->y, AlertScene::POPUP_TOP);
    }
}

// Stands in for the screen below and keeps the names of the overlays that ended, so a double
// notice would show as two entries.
struct EndedWatcher : engine::Scene {
    void overlayEnded(const std::string& name) override { ended.push_back(name); }
    std::vector<std::string> ended;
};

// OK closes 100 ms later; until then, and while it is up, the screen below hears nothing.
TEST(AlertScene, OkClosesItAndTellsTheScreenBelow) {
    GameHarness g;
    auto* below = new EndedWatcher;
    // The scene manager takes ownership of the scene through this pointer, so the factory may run
    // only once; the test keeps its own pointer just to look.
    g.app().scenes().registerScene("Below",
                                   [below] { return std::unique_ptr<engine::Scene>(below); });
    g.app().scenes().gotoScene("Below");
    g.settle();
    bool touched = false;
    // Centred at 160, 240 and 320x480 in size, the pad lies under the point tapped below.
    auto pad = g.game().display().newRect(&below->view(), 160, 240, 320, 480);
    pad->onTap = [&touched](const engine::TapEvent&) { return touched = true; };
    pad->onTouch = [&touched](const engine::TouchEvent&) { return touched = true; };

    AlertScene::show(g.game().navigator(), "Titolo", std::string("Testo"));
    g.settle();
    g.tap(20, 20);  // the veil, far from the popup
    EXPECT_FALSE(touched);
    tapNamed(g, "confirmButton");
    g.advance(50);
    // Only 50 ms have passed since the tap, so the overlay must still be up.
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Alert));
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_EQ(below->ended, std::vector<std::string>{sceneName(SceneId::Alert)});
    EXPECT_FALSE(touched);
    g.tap(20, 20);
    EXPECT_TRUE(touched) << "the screen below answers again";
}

}  // namespace
}  // namespace quivera::testing
