// The framed text field: its defaults, the field inside the frame, following the group, typing
// through to the listener, and going with the group.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "ui/TextField.h"

using namespace quivera;
using quivera::testing::GameHarness;

namespace {

// Builds framed text fields on a headless game and checks them through the engine's own bounds,
// input and frames. Each test gets a fresh harness, advanced past start-up, and a display group
// that acts as the screen holding the field. The options place the frame group, and the inner text
// field is then measured in stage coordinates. After a group moves, a frame has to run before
// positions are compared. Typing needs a tap first, because keys go to the focused field.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        // Advances the manual clock by the default 1000 ms, so scene work from start-up is over
        // before the layer is added.
        h->settle();
        layer = game().display().newGroup();
    }
    // Runs while the fixture still owns the harness, so the group leaves a display that is still
    // alive.
    void TearDown() override { layer->removeSelf(); }
    Game& game() { return h->game(); }
    // Midpoint of the bounds on the stage, parents' offsets included: edges at 42 and 238 give
    // 140.
    static engine::Point centreOf(const engine::DisplayObject& o) {
        engine::Bounds b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }

    // Declared before layer: members are destroyed in reverse order, so the group pointer is
    // dropped while the engine still exists.
    std::unique_ptr<GameHarness> h;
    engine::GroupPtr layer;
};

TEST_F(TextFieldTest, WithNoOptionsTheFieldIs240By20WithA13Point4FontAndNoText) {
    FramedTextFieldPtr f = newTextField(game().kit(), game().app().enterFrame(), {}, layer.get());
    EXPECT_FLOAT_EQ(f->x, 0);
    EXPECT_FLOAT_EQ(f->y, 0);
    EXPECT_FLOAT_EQ(f->frame->width(), 240);
    EXPECT_FLOAT_EQ(f->frame->height(), 20);
    // The default radius follows the height: 0.33 * 20 = 6.6, the same amount taken off the width
    // below.
    EXPECT_FLOAT_EQ(f->frame->cornerRadius, 0.33f * 20);
    EXPECT_FLOAT_EQ(f->frame->strokeWidth, 2);
    EXPECT_EQ(f->frame->strokeColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(f->frame->fillColor, (engine::Color{1, 1, 1, 1}));
    ASSERT_NE(f->textField, nullptr);
    EXPECT_NEAR(f->textField->fontSize(), 13.4f, 1e-4);
    EXPECT_EQ(f->textField->text(), "");
    EXPECT_EQ(f->textField->inputType(), "default");
    // Inside the frame: less the corner radius wide, less both strokes high.
    EXPECT_FLOAT_EQ(f->textField->fieldWidth(), 240 - 6.6f);
    // A 2-unit stroke at the top and another at the bottom leave 20 - 2 * 2 = 16.
    EXPECT_FLOAT_EQ(f->textField->fieldHeight(), 16);
}

TEST_F(TextFieldTest, TheAvatarCreatorsField) {
    TextFieldOptions o;
    o.x = 140, o.y = 60;
    o.width = 200, o.height = 40;
    o.cornerRadius = 4;
    o.strokeColor = {0, 0, 1, 1};
    o.font = "HelveticaNeue-Light";
    o.fontSize = 36;
    o.text = "Nome";
    FramedTextFieldPtr f = newTextField(game().kit(), game().app().enterFrame(), o, layer.get());
    // The given radius of 4 replaces the one derived from the height, so the width is 200 - 4 =
    // 196. The stroke width is left at its default of 2, which makes the height 40 - 2 * 2 = 36.
    EXPECT_FLOAT_EQ(f->textField->fieldWidth(), 196);
    EXPECT_FLOAT_EQ(f->textField->fieldHeight(), 36);
    EXPECT_FLOAT_EQ(f->textField->fontSize(), 36);
    // The name keeps off the frame's left edge, as on a phone's field.
    engine::DisplayObject* shown = nullptr;
    // Children are numbered from 1. textContent() is optional, so a child without text compares
    // unequal and is passed over.
    for (int i = 1; i <= f->textField->numChildren(); ++i)
        if (f->textField->child(i)->textContent() == std::optional<std::string>("Nome"))
            shown = f->textField->child(i);
    // Has to stop the test here, since the next line dereferences the pointer.
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(shown->contentBounds().xMin - f->frame->contentBounds().xMin, 8.f);
    EXPECT_EQ(f->textField->text(), "Nome");
    // The x and y options give the centre of the field, not its top left corner.
    engine::Point c = centreOf(*f->textField);
    EXPECT_NEAR(c.x, 140, 0.5);
    EXPECT_NEAR(c.y, 60, 0.5);
}

TEST_F(TextFieldTest, MovingTheGroupMovesTheFieldWithinAFrame) {
    FramedTextFieldPtr f =
        newTextField(game().kit(), game().app().enterFrame(), {.x = 160, .y = 100}, layer.get());
    // Coordinates are relative to the layer, so with the layer moved down by 20 the field belongs
    // at y = 300 + 20 = 320 on the stage.
    f->x = 60, f->y = 300;
    layer->y = 20;  // a screen sliding moves it too
    h->harness().frames(1);
    engine::Point c = centreOf(*f->textField);
    EXPECT_NEAR(c.x, 60, 0.5);
    EXPECT_NEAR(c.y, 320, 0.5);
    // A tap where the field now is starts typing there.
    h->tap(60, 320);
    // Shows that the area taking input moved along with the bounds.
    EXPECT_TRUE(f->textField->hasKeyboardFocus());
}

TEST_F(TextFieldTest, TypedTextReachesTheListener) {
    std::vector<engine::TextFieldPhase> phases;
    std::string last;
    TextFieldOptions o;
    o.x = 160, o.y = 100;
    // Keeps each phase in order but only the latest text, so after Enter last holds the text sent
    // with the final event.
    o.listener = [&](const engine::TextFieldEvent& e) {
        phases.push_back(e.phase);
        last = e.text;
    };
    FramedTextFieldPtr f = newTextField(game().kit(), game().app().enterFrame(), o, layer.get());
    // Hits the field's centre and gives it the focus that typeText() relies on.
    h->tap(160, 100);
    h->harness().typeText("Ada");
    h->pressKey("enter");
    // front() and back() are undefined on an empty vector, so the test ends here if no event came.
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), engine::TextFieldPhase::Began);
    EXPECT_EQ(phases.back(), engine::TextFieldPhase::Submitted);
    EXPECT_EQ(last, "Ada");
    EXPECT_EQ(f->textField->text(), "Ada");
}

TEST_F(TextFieldTest, RemovingTheGroupRemovesTheFieldAndItsFrameWork) {
    engine::EnterFrame& frames = game().app().enterFrame();
    // The baseline is taken before the field exists, so work the game itself registered does not
    // count against the field.
    const size_t before = frames.count();
    FramedTextFieldPtr f =
        newTextField(game().kit(), game().app().enterFrame(), {.x = 160, .y = 100}, layer.get());
    h->harness().frames(1);
    EXPECT_GT(frames.count(), before);
    h->tap(160, 100);
    // The field is removed while it holds the keyboard, so the removal also covers a field in use.
    ASSERT_TRUE(f->textField->hasKeyboardFocus());

    // A weak pointer, as a shared one held by the test would itself keep the field alive and
    // defeat the expired() check.
    std::weak_ptr<engine::TextField> field = f->textField;
    f->removeSelf();  // the screen still holds the group
    h->harness().frames(1);
    // The test's own pointer f keeps the frame group alive after removal, so its members can still
    // be read.
    EXPECT_EQ(f->textField, nullptr);
    EXPECT_TRUE(field.expired()) << "the field is gone, not just hidden";
    EXPECT_FALSE(f->isWatching());
    EXPECT_EQ(frames.count(), before) << "no per-frame work remains";
}

TEST_F(TextFieldTest, AFieldBuiltBeforeItsScreenIsShownIsKept) {
    // A group not yet on the stage (a screen building its view) keeps its field.
    auto offStage = std::make_shared<engine::Group>();
    FramedTextFieldPtr f =
        newTextField(game().kit(), game().app().enterFrame(), {}, offStage.get());
    // Gives the per-frame work several chances to mistake a group that is not yet on the stage for
    // one that was removed.
    h->harness().frames(3);
    EXPECT_NE(f->textField, nullptr);
    layer->insert(offStage);
    // Runs a frame after the insertion too, so the move onto the stage is also seen not to drop
    // the field.
    h->harness().frames(1);
    EXPECT_NE(f->textField, nullptr);
}

}  // namespace
