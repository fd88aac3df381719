// The device alert: above everything, swallowing touches, reporting the 1-based button.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

// Fixture that shows alerts on a harness app and collects what they report in results. The harness
// is declared before widgets because the widgets' context is taken from its app.
class AlertTest : public ::testing::Test {
protected:
    AlertPtr show(std::vector<std::string> buttons) {
        return widgets.showAlert("Attenzione", "Vuoi davvero ricominciare?", std::move(buttons),
                                 [this](const AlertEvent& e) { results.push_back(e); });
    }
    // Taps the middle of a button, with i counted from 1 as in the reported index.
    void tapButton(const AlertPtr& a, int i) {
        Bounds b = a->buttonBounds(i);
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    std::vector<AlertEvent> results;
};

}  // namespace

TEST_F(AlertTest, ReportsTheIndexOfTheButtonPressed) {
    for (int count : {1, 2, 3}) {
        for (int pick = 1; pick <= count; ++pick) {
            std::vector<std::string> names = {"Annulla", "Sì", "Più tardi"};
            // Keeps the first count names, so 2 leaves "Annulla" and "Sì".
            names.resize(count);
            auto alert = show(names);
            ASSERT_EQ(alert->numButtons(), count);
            tapButton(alert, pick);
            ASSERT_EQ(results.size(), 1u) << count << " buttons, pressing " << pick;
            EXPECT_EQ(results[0].action, AlertAction::Clicked);
            EXPECT_EQ(results[0].index, pick);
            EXPECT_FALSE(alert->isShown());
            // The alert has to leave the system layer as well as report itself hidden, or it would
            // remain on top of the stage.
            EXPECT_EQ(h.stage().systemLayer().numChildren(), 0);
            // The list is shared by the six combinations, and each pass expects exactly one entry.
            results.clear();
        }
    }
}

TEST_F(AlertTest, SitsAboveEverythingAndSwallowsTouchesBelow) {
    // An overlay-like modal object inserted after the alert still stays below it.
    auto alert = show({"OK"});
    // With its anchor at the top left and the size of the stage, this rectangle lies under both
    // taps, so a touch that got past the alert would be counted.
    auto later = std::make_shared<Rect>(320, 480);
    later->anchorX = later->anchorY = 0;
    int touches = 0, taps = 0;
    // The comma expression counts the event and then returns true to claim it.
    later->onTouch = [&](const TouchEvent&) { return ++touches, true; };
    later->onTap = [&](const TapEvent&) { return ++taps, true; };
    h.stage().insert(later);
    h.tap(20, 20);
    h.tap(160, 240);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(results.empty()) << "only a button closes it";
    EXPECT_TRUE(h.findText("Vuoi davvero ricominciare?"));
    tapButton(alert, 1);
    EXPECT_EQ(results.size(), 1u);
    h.tap(20, 20);
    // One tap is a began and an ended touch, which makes 2. The total also shows that the tap that
    // closed the alert leaked neither of its touches to the rectangle.
    EXPECT_EQ(touches, 2) << "gone, it no longer stands in the way";
}

TEST_F(AlertTest, TheBackKeyCancelsOnlyTheTopAlert) {
    EXPECT_FALSE(isAlertShowing(widgets.context()));
    auto first = show({"OK"});
    auto second = show({"No", "Sì"});
    EXPECT_TRUE(isAlertShowing(widgets.context()));
    h.pressKey("back");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, AlertAction::Cancelled);
    // Buttons count from 1, so 0 means that no button was chosen.
    EXPECT_EQ(results[0].index, 0);
    EXPECT_FALSE(second->isShown());
    EXPECT_TRUE(first->isShown());
    cancelAlert(first);
    // The second call on the same alert must add nothing: results holds one entry from the back
    // key and one from the first call.
    cancelAlert(first);
    EXPECT_EQ(results.size(), 2u) << "an alert reports once";
    EXPECT_FALSE(isAlertShowing(widgets.context()));
}

// Enter presses the preferred (last, bold) button of the alert on top, once, on release.
TEST_F(AlertTest, EnterPressesTheLastButtonOfTheTopAlert) {
    for (int count : {1, 2, 3}) {
        std::vector<std::string> names = {"Annulla", "Sì", "Più tardi"};
        names.resize(count);
        // A second alert lies underneath so that an Enter handled twice would show up as an extra
        // result and a closed alert.
        auto under = show({"OK"});
        auto top = show(names);
        h.pressKey("enter");
        ASSERT_EQ(results.size(), 1u) << count << " buttons";
        EXPECT_EQ(results[0].action, AlertAction::Clicked);
        EXPECT_EQ(results[0].index, count);
        EXPECT_FALSE(top->isShown());
        EXPECT_TRUE(under->isShown()) << "one press answers one alert";
        // Cancelling also reports an event, so the list is cleared after this call and not before
        // it.
        cancelAlert(under);
        results.clear();
    }
}

// A press that began before the alert was up is no answer to it.
TEST_F(AlertTest, AnEnterHeldFromBeforeTheAlertDoesNotAnswerIt) {
    // The key is sent in two halves so that the alert can appear between them. The release alone
    // must not count; the full press further down answers with the last button, 2.
    h.app().input().key("enter", KeyPhase::Down);
    auto alert = show({"No", "Sì"});
    h.app().input().key("enter", KeyPhase::Up);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(alert->isShown());
    h.pressKey("enter");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].index, 2);
}

TEST_F(AlertTest, MoreThanThreeButtonsAreCutAndNoneGivesOk) {
    EXPECT_EQ(show({"1", "2", "3", "4"})->numButtons(), 3);
    // The alert above is still open, but its labels are digits, so the "OK" found below must come
    // from this one.
    auto plain = show({});
    EXPECT_EQ(plain->numButtons(), 1);
    EXPECT_TRUE(h.findText("OK"));
}
