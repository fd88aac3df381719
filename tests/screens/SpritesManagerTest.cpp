// The sheet registry against the built sheets, the builders, and the one-picture button's click,
// tint and handler over real touches.
#include <gtest/gtest.h>

#include "engine/widget/Button.h"
#include "engine/widget/Switch.h"
#include "support/GameHarness.h"

using quivera::SpritesManager;
using quivera::testing::GameHarness;

namespace {

// Tests build their objects in a layer of their own over the running game and read the names of
// the effects played from a list. The layer is declared after the harness, so its pointer is
// released before the game goes.
class SpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        h->settle();
        h->game().sound().onEffect = [this](const std::string& e, const std::string&, int) {
            effects.push_back(e);
        };
        layer = h->game().display().newGroup();
    }
    // Takes the test's objects off the stage while the display still exists; the harness is
    // destroyed only after this.
    void TearDown() override { layer->removeSelf(); }
    SpritesManager& sprites() { return h->game().sprites(); }
    // Sends a single phase and runs one frame, so a test can look at the button between press and
    // release. A whole tap would hide the state in between.
    void touch(engine::TouchPhase phase, float x, float y) {
        h->harness().touch(phase, x, y);
        h->harness().frames(1);
    }

    std::unique_ptr<GameHarness> h;
    engine::GroupPtr layer;
    std::vector<std::string> effects;
};

TEST_F(SpritesTest, EverySheetOfTheRegistryLoadsWithItsSizeAndFrames) {
    // The first and last names pin the numbering of the frames, which starts at 1 and follows the
    // sheet's own order, not the numbers in the names: icon_9 is the last of 22 frames.
    struct Case {
        const char *key, *file;
        float w, h;
        int frames;
        const char *first, *last;
    } cases[] = {
        {"gui", "gui_sheet", 512, 512, 45, "avatar_shadow", "top_bar_base"},
        {"gui2", "gui2_sheet", 512, 512, 11, "chat", "wink"},
        {"catalog", "catalog_sheet", 512, 512, 17, "bottom", "top"},
        {"popups", "popups_sheet", 512, 512, 16, "button_cancel", "popup_top"},
        {"tuts_house1", "tutorial_house1_sheet", 293, 154, 2, "blank", "MainScene_1"},
        {"tuts_house2", "tutorial_house2_sheet", 233, 100, 2, "blank", "MainScene_2"},
        {"tuts_house3", "tutorial_house3_sheet", 233, 154, 2, "blank", "MainScene_3"},
        {"tuts_house4", "tutorial_house4_sheet", 218, 103, 2, "blank", "MainScene_4"},
        {"tuts_house5", "tutorial_house5_sheet", 218, 124, 2, "blank", "MainScene_5"},
        {"tuts_house6", "tutorial_house6_sheet", 224, 133, 2, "blank", "MainScene_6"},
        {"tuts_creator", "tutorial_creator_sheet", 512, 288, 5, "blank", "AvatarCreatorScreen_4"},
        {"tuts_activities", "tutorial_activities_sheet", 512, 176, 3, "blank", "ActivitiesScene_2"},
        {"camera", "camera_sheet", 512, 128, 11, "back", "twitter"},
        {"doors", "doors_sheet", 256, 512, 18, "back_1", "front_9"},
        {"cards", "flatcards_sheet", 256, 512, 18, "back", "front_9"},
        {"icons", "icons_sheet", 512, 512, 22, "icon_1", "icon_9"},
        {"chat", "balloons_sheet", 384, 318, 3, "balloon_bottom", "balloon_sx"},
        {"fashion", "fashion_sheet", 512, 256, 23, "balloon", "top_5"},
        {"dinner", "dinner_sheet", 256, 512, 30, "food_1", "plated_13"},
        {"wink", "wink_sheet", 512, 64, 7, "bottom_bar", "cloud3"},
        {"help", "helppanel_sheet", 512, 64, 3, "topBase", "bottomBase"},
    };
    // Makes a sheet added to the registry fail here until it has a row of its own in the table.
    EXPECT_EQ(sprites().sheets().size(), std::size(cases));
    for (const Case& c : cases) {
        quivera::SheetRecord* rec = sprites().loadSheet(c.key);
        ASSERT_NE(rec, nullptr) << c.key;
        EXPECT_EQ(rec->filename, c.file);
        ASSERT_TRUE(rec->isLoaded()) << c.key;
        EXPECT_EQ(rec->imageSheet->contentWidth(), c.w) << c.key;
        EXPECT_EQ(rec->imageSheet->contentHeight(), c.h) << c.key;
        EXPECT_EQ(rec->imageSheet->numFrames(), c.frames) << c.key;
        // The lookup gives an optional, so a name missing from the sheet fails the comparison
        // instead of passing as some number.
        EXPECT_EQ(rec->getFrameIndex(c.first), 1) << c.key;
        EXPECT_EQ(rec->getFrameIndex(c.last), c.frames) << c.key;
    }
    // The dinner minigame shows its food by frame number.
    EXPECT_EQ(sprites().loadSheet("dinner")->getFrameIndex("food_13"), 13);
}

TEST_F(SpritesTest, ASheetLoadsOnceAndAnUnknownKeyGivesNothing) {
    quivera::SheetRecord* first = sprites().loadSheet("gui2");
    ASSERT_TRUE(first && first->isLoaded());
    engine::ImageSheetPtr sheet = first->imageSheet;
    // The count of live textures is taken after the first load, so a second load that decoded the
    // picture again would raise it even if it returned the same record.
    size_t textures = h->game().display().textures().liveCount();
    EXPECT_EQ(sprites().loadSheet("gui2"), first);
    EXPECT_EQ(first->imageSheet, sheet);
    EXPECT_EQ(h->game().display().textures().liveCount(), textures);

    EXPECT_EQ(sprites().loadSheet("nope"), nullptr);
    // The builders pass the failure on as a null pointer, for an unknown sheet and for an unknown
    // frame of a known sheet alike, so callers have to check what they get.
    EXPECT_EQ(sprites().newImageRect(layer.get(), "nope", "title_close", 10, 10), nullptr);
    EXPECT_EQ(sprites().newButton(layer.get(), "b", "nope", "a", "a", {}, 0, 0), nullptr);
    EXPECT_EQ(sprites().newImageRect(layer.get(), "gui", "no_such_frame", 10, 10), nullptr);
}

TEST_F(SpritesTest, AnImageHasItsFramesSizeUnlessToldAndIsCentredOnItsPoint) {
    // The frame's own size is read from the sheet, so this test needs no change when the picture
    // is redrawn at another size.
    const engine::SheetFrame* f = sprites().loadSheet("gui")->imageSheet->frame(
        *sprites().loadSheet("gui")->getFrameIndex("title_close"));
    auto img = sprites().newImageRect(layer.get(), "gui", "title_close", 100, 200);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), f->width);
    EXPECT_EQ(img->height(), f->height);
    engine::Bounds b = img->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 100, 1e-3);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 200, 1e-3);

    // The last two arguments replace the frame's size and need not keep its proportions.
    auto sized = sprites().newImageRect(layer.get(), "gui", "title_close", 50, 50, 64, 32);
    EXPECT_EQ(sized->width(), 64);
    EXPECT_EQ(sized->height(), 32);
    auto panel = sprites().newPatternRect(layer.get(), "popups", "popup_center", 160, 240, 280, 90);
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->contentBounds().width(), 280, 1e-3);
    EXPECT_NEAR(panel->contentBounds().height(), 90, 1e-3);
}

TEST_F(SpritesTest, AOnePictureButtonClicksOnBeganAndCallsItsHandlerOnlyOnEnded) {
    int calls = 0;
    // Naming the same frame twice is what makes this a one-picture button. The press then has no
    // second picture to show, so the button answers with a tint and a click instead.
    auto button = sprites().newButton(
        layer.get(), "play", "gui", "btn_play", "btn_play",
        [&calls](const engine::ButtonEvent&) { ++calls; }, 160, 300);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name, "play");
    // A plain pointer into the button, good only while the button is held.
    engine::Image* picture = button->defaultImage();

    touch(engine::TouchPhase::Began, 160, 300);
    EXPECT_EQ(effects, std::vector<std::string>{quivera::EVENT_BTNCLICK});
    // The tint and the click come with the press, while the handler has to wait for the release.
    EXPECT_EQ(picture->fillColor, (engine::Color{0.4f, 0.6f, 1, 1}));
    EXPECT_EQ(calls, 0);

    touch(engine::TouchPhase::Ended, 160, 300);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(picture->fillColor, (engine::Color{1, 1, 1, 1}));
    // Still the one click from the press: the release adds no second sound.
    EXPECT_EQ(effects.size(), 1u);
}

TEST_F(SpritesTest, ACancelledOrAbandonedTouchClearsTheTintAndCallsNothing) {
    int calls = 0;
    auto button = sprites().newButton(
        layer.get(), "menu", "gui", "btn_menu", "btn_menu",
        [&calls](const engine::ButtonEvent&) { ++calls; }, 160, 300);
    touch(engine::TouchPhase::Began, 160, 300);
    // Ends the touch from the stage's side, with no Ended phase ever reaching the button. The tint
    // must still go, or the button would stay blue.
    h->game().display().stage().cancelAllTouches();
    h->harness().frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->defaultImage()->fillColor, (engine::Color{1, 1, 1, 1}));

    // Lifted far from the button.
    touch(engine::TouchPhase::Began, 160, 300);
    // Only the place of the release decides: a touch that began on the button but ends at 10, 10
    // calls nothing.
    touch(engine::TouchPhase::Moved, 10, 10);
    touch(engine::TouchPhase::Ended, 10, 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->defaultImage()->fillColor, (engine::Color{1, 1, 1, 1}));
}

TEST_F(SpritesTest, ATwoPictureButtonNeitherClicksNorTintsAndFiresOnEnded) {
    int calls = 0;
    // Two different frames make a two-picture button, which shows its press by changing picture.
    // It therefore plays no click of its own and leaves the fill white.
    auto button = sprites().newButton(
        layer.get(), "pair", "gui", "btn_play", "btn_menu",
        [&calls](const engine::ButtonEvent&) { ++calls; }, 160, 300, "GIOCA");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getLabel(), "GIOCA");
    touch(engine::TouchPhase::Began, 160, 300);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->defaultImage()->fillColor, (engine::Color{1, 1, 1, 1}));
    touch(engine::TouchPhase::Ended, 160, 300);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpritesTest, ASwitchSitsByItsTopLeftCornerAndReportsItsNewState) {
    std::vector<bool> states;
    auto sw = sprites().newSwitch(
        layer.get(), "music", [&states](bool on) { states.push_back(on); }, true, 40, 100);
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->id(), "music");
    EXPECT_TRUE(sw->isOn());
    engine::Bounds b = sw->contentBounds();
    // The other builders centre their object on the point given; here 40, 100 is the top left
    // corner, so the box reaches right and down from it.
    EXPECT_NEAR(b.xMin, 40, 1e-3);
    EXPECT_NEAR(b.yMin, 100, 1e-3);
    EXPECT_NEAR(b.width(), SpritesManager::CHECKBOX_SIZE, 1e-3);

    // 15 points in from the corner on both axes. The switch starts on, so the first tap reports
    // off and the second reports on.
    h->tap(55, 115);
    h->tap(55, 115);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST_F(SpritesTest, ASpriteShowsItsSequenceFramesAndStopsAfterItsLoops) {
    quivera::SpriteSequence seq;
    // 13 frames in 1300 ms is 100 ms a frame, and a loop count of 1 plays them once.
    seq.start = 1, seq.count = 13, seq.time = 1300, seq.loopCount = 1;
    auto food = sprites().newSprite(layer.get(), "dinner", seq, 64, 64);
    ASSERT_TRUE(food);
    food->setSequenceFrame(5);
    // Sequence frames count from 1 within the sequence, sheet frames within the sheet. They agree
    // here only because the sequence starts at 1: with a start of 3, frame 5 would be sheet frame
    // 7.
    EXPECT_EQ(food->frame(), *sprites().loadSheet("dinner")->getFrameIndex("food_5"));

    food->setSequenceFrame(1);
    food->play();
    h->advance(450);
    // After 450 ms at 100 ms a frame the fifth frame is due; one frame either way is allowed for
    // the rounding of time to whole frames.
    EXPECT_GE(food->sequenceFrame(), 4);
    EXPECT_LE(food->sequenceFrame(), 6);
    h->advance(2000);
    EXPECT_FALSE(food->isPlaying());
    // 2450 ms is well past the single loop, and the sprite rests on its last frame instead of
    // going back to the first.
    EXPECT_EQ(food->sequenceFrame(), 13);

    // The count is still 13, so the last frame would be 20 + 13 - 1 = 32. The builder refuses the
    // whole sequence rather than cutting it short.
    seq.start = 20;  // runs past the sheet's 30 frames
    EXPECT_EQ(sprites().newSprite(layer.get(), "dinner", seq, 0, 0), nullptr);
}

TEST_F(SpritesTest, TheTitleFontHasCapitalsDigitsAndFewSignsButNoLowerCase) {
    auto qv = h->game().charsets().get("qv");
    ASSERT_TRUE(qv);
    // 26 capitals, 10 digits and 5 signs, the space among them, make 41. With every one of them
    // found below, the count leaves no room for any other glyph.
    EXPECT_EQ(qv->glyphCount(), 41u);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !'+?"))
        EXPECT_TRUE(qv->has(static_cast<unsigned char>(c))) << c;
    // A text with letters like these cannot be set in this font without gaps.
    for (char c : std::string("aqz.,")) EXPECT_FALSE(qv->has(static_cast<unsigned char>(c))) << c;
}

}  // namespace
