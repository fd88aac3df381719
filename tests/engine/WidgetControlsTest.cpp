// Buttons, switches and the spinner through the harness.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

// A sheet without a picture: frames are enough to build and touch the controls.
ImageSheetPtr twoFrameSheet() {
    // The two 100 x 40 frames are stacked in a 100 x 80 sheet. Controls refer to them by numbers
    // starting at 1: 1 is "up" and 2 is "down".
    return std::make_shared<ImageSheet>(
        TexturePtr{}, std::vector<SheetFrame>{{"up", 0, 0, 100, 40}, {"down", 0, 40, 100, 40}}, 100,
        80);
}

// Fixture that builds a button whose callbacks write to phases, presses and releases, so a test
// can compare the raw touch phases with the press and release events derived from them.
class ControlsTest : public ::testing::Test {
protected:
    // Pass 2 as over for a separate pressed picture, or 1 to reuse the default frame, in which
    // case the button makes no over image.
    ButtonPtr makeButton(int over, bool enabled = true) {
        ButtonOptions o;
        o.id = "play";
        o.x = 160;
        o.y = 240;
        o.sheet = twoFrameSheet();
        o.defaultFrame = 1;
        o.overFrame = over;
        o.label = "GIOCA";
        o.font = "Orbitron-Black";
        o.fontSize = 16;
        o.labelColorDefault = {1, 1, 1, 1};
        // The alpha differs from the default colour's 1, so a test can tell from it which label
        // colour is in use.
        o.labelColorOver = {0, 0, 0, 0.5f};
        o.emboss = true;
        o.isEnabled = enabled;
        o.onEvent = [this](const ButtonEvent& e) { phases.push_back(e.phase); };
        o.onPress = [this](const ButtonEvent&) { ++presses; };
        o.onRelease = [this](const ButtonEvent&) { ++releases; };
        return widgets.newButton(o);
    }
    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    std::vector<TouchPhase> phases;
    int presses = 0, releases = 0;
};

}  // namespace

TEST_F(ControlsTest, AButtonFiresOnReleaseInsideAndShowsItsOverFrameWhilePressed) {
    auto b = makeButton(2);
    EXPECT_EQ(b->name, "play");
    // The touch is split into its two halves so that the pressed look can be checked between them.
    h.touch(TouchPhase::Began, 170, 245);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 0) << "nothing fires on the press";
    EXPECT_TRUE(b->overImage()->isVisible);
    EXPECT_FALSE(b->defaultImage()->isVisible);
    EXPECT_FLOAT_EQ(b->label()->fillColor.a, 0.5f);
    h.touch(TouchPhase::Ended, 170, 245);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(b->overImage()->isVisible);
    EXPECT_FLOAT_EQ(b->label()->fillColor.a, 1);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_TRUE(h.findText("GIOCA"));
}

TEST_F(ControlsTest, SlidingOffAndLiftingElsewhereCancels) {
    auto b = makeButton(1);  // one picture for both states
    EXPECT_FALSE(b->overImage());
    // The finger ends 160 units below its start, far outside the 40-unit-high picture, so the lift
    // must be reported as cancelled and not as a release.
    h.drag(160, 240, 160, 400, 200);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(ControlsTest, ADisabledButtonDoesNothingAndLetsNothingThrough) {
    auto below = std::make_shared<Rect>(320, 480);
    below->anchorX = below->anchorY = 0;
    int belowTouches = 0;
    below->onTouch = [&](const TouchEvent&) { return ++belowTouches, true; };
    // Inserted before the button is made, so the button lies above it and is the first to meet the
    // tap.
    h.stage().insert(below);
    auto b = makeButton(2, false);
    h.tap(160, 240);
    // Neither counter can go below zero, so a sum of 0 proves both are 0.
    EXPECT_EQ(presses + releases, 0);
    EXPECT_EQ(belowTouches, 0);
    // The same tap now works, which shows that the earlier silence came from the disabled state
    // and not from a missed position.
    b->setEnabled(true);
    h.tap(160, 240);
    EXPECT_EQ(releases, 1);
}

TEST_F(ControlsTest, ASwitchTogglesOnTapAndTellsItsNewState) {
    std::vector<bool> states;
    SwitchOptions o;
    o.id = "helpCheck";
    o.left = 20;
    o.top = 100;
    o.sheet = twoFrameSheet();
    o.frameOn = 2;
    o.frameOff = 1;
    o.onPress = [&](const SwitchEvent& e) { states.push_back(e.isOn); };
    auto sw = widgets.newSwitch(o);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(sw->id(), "helpCheck");
    // The box covers x 20 to 120 and y 100 to 140, so this is its middle. The two taps turn the
    // switch on and off again, giving true, then false.
    h.tap(70, 120);  // inside its 100 x 40 box from the top-left corner
    h.tap(70, 120);
    h.tap(300, 300);  // elsewhere
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    sw->setState(true);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(states.size(), 2u) << "setting the state calls nothing";
}

TEST_F(ControlsTest, ASwitchWithoutPicturesDrawsItsOwnBox) {
    SwitchOptions o;
    o.left = 40;
    o.top = 40;
    o.initialSwitchState = true;
    auto sw = widgets.newSwitch(o);
    EXPECT_NEAR(sw->contentWidth(), 26, 2);
    // The box is about 26 wide and starts at 40, so 40 + 13 = 53 hits its middle. The switch began
    // on, so one tap turns it off.
    h.tap(53, 53);
    EXPECT_FALSE(sw->isOn());
}

TEST_F(ControlsTest, TheSpinnerTurnsBySteps) {
    SpinnerOptions o;
    o.width = o.height = 80;
    auto s = widgets.newSpinner(o);
    EXPECT_TRUE(s->isRunning());
    // 14 steps take 980 ms, and the 20 ms left over must not turn the picture any further. The
    // angle is 560 degrees, kept within one turn as 200.
    h.advance(1000);
    // 40 degrees every 70 ms: 14 steps in a second.
    EXPECT_FLOAT_EQ(s->picture().rotation, std::fmod(14 * 40.0f, 360.0f));
    s->stop();
    const float at = s->picture().rotation;
    // Long enough for seven more steps if the spinner were still running.
    h.advance(500);
    EXPECT_FLOAT_EQ(s->picture().rotation, at);
}
