// A frame is shown only when what it draws differs from the frame on screen: every kind of
// change (a field, a tween, a text, a particle, a removed child, a scene change, a resize) shows
// one, and the idle frame after it shows nothing. Also what a shown frame leaves out: calls
// outside the clip or the drawable, layers under an opaque one, and a row of boxes sent at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixtures.h"
#include "RenderTarget.h"
#include "engine/app/App.h"
#include "engine/display/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

namespace {

class Plain : public engine::Scene {
public:
    void create(const engine::Params&) override {
        app().display().newRect(&view(), 160, 240, 100, 100)->setFillColor(0.2f, 0.4f, 0.6f);
    }
};

class FrameChange : public ::testing::Test {
protected:
    FrameChange() {
        enginetest::writePng(assets.path / "dot.png", 8, 8, 255, 0, 0, 255);
        enginetest::writePng(assets.path / "wall.png", 64, 64, 10, 20, 30, 255);
        h = std::make_unique<Harness>(engine::testing::HarnessOptions{.assetDir = assets.path});
        auto& d = h->display();
        group = d.newGroup();
        rect = d.newRect(group.get(), 100, 100, 40, 40);
        text = d.newText(group.get(), {.text = "uno", .x = 160, .y = 300, .fontSize = 16});
        image = d.newImage(group.get(), "dot.png", 200, 100);
        spare = d.newRect(group.get(), 60, 400, 20, 20);
    }
    engine::Display& display() { return h->display(); }
    // Draws as the main loop does: true when a frame was shown.
    bool shows() { return display().draw(); }

    enginetest::TempDir assets;
    std::unique_ptr<Harness> h;
    engine::GroupPtr group;
    engine::RectPtr rect, spare;
    engine::TextPtr text;
    engine::ImagePtr image;
};

TEST_F(FrameChange, AStillScreenIsShownOnce) {
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows());
    h->advance(1000);  // time passing with nothing moving changes nothing
    EXPECT_FALSE(shows());
    EXPECT_EQ(display().framesPresented(), 1u);
    EXPECT_EQ(display().framesSkipped(), 2u);
}

TEST_F(FrameChange, EveryChangeOnScreenShowsOneFrameAndTheNextIdleFrameNone) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"x", [&] { rect->x += 1; }},
        {"y of a group", [&] { group->y += 0.5f; }},
        {"scale", [&] { rect->xScale = 1.5f; }},
        {"rotation", [&] { image->rotation = 30; }},
        {"alpha", [&] { rect->alpha = 0.5f; }},
        {"hidden", [&] { spare->isVisible = false; }},
        {"fill colour", [&] { rect->setFillColor(1, 0, 0); }},
        {"tint", [&] { image->setFillColor(0.5f, 0.5f, 0.5f); }},
        {"stroke", [&] { rect->strokeWidth = 2; }},
        {"corner", [&] { image->path.x1 = 3; }},
        {"size", [&] { rect->setSize(50, 40); }},
        {"blend", [&] { image->blendMode = engine::BlendMode::Add; }},
        {"text", [&] { text->setText("due"); }},
        {"font size", [&] { text->setFontSize(20); }},
        {"removed child", [&] { group->remove(image.get()); }},
        {"added child", [&] { display().newRect(group.get(), 10, 10, 5, 5); }},
        {"order", [&] { rect->toFront(); }},
        {"clip", [&] { group->setClip(0, 0, 150, 480); }},
        {"resize", [&] { display().handleResize(); }},
    };
    for (const Case& c : cases) {
        shows();
        ASSERT_FALSE(shows()) << c.what << ": the screen was not still before the change";
        c.change();
        EXPECT_TRUE(shows()) << c.what;
        EXPECT_FALSE(shows()) << c.what << ": shown again with nothing new";
    }
}

TEST_F(FrameChange, ATweenShowsAFrameEveryStepUntilItEnds) {
    shows();
    engine::transition::to(h->app().tweens(), rect, {.time = 300, .x = 200.f});
    int shown = 0;
    for (int i = 0; i < 18; ++i) {  // 300 ms at 60 Hz
        h->frames(1);
        shown += shows();
    }
    EXPECT_GE(shown, 17);
    h->advance(100);
    shows();
    EXPECT_EQ(rect->x, 200.f);
    h->frames(1);
    EXPECT_FALSE(shows());
}

TEST_F(FrameChange, AParticleShowsFramesUntilItIsGone) {
    engine::ParticleSystem particles(h->frameClock(), &display().textures(), 7);
    engine::ParticleType dot;
    dot.name = "Dot";
    dot.image = "dot.png";
    dot.speed = 60;
    dot.lifeMs = 400;
    particles.defineType(dot);
    auto emitter = particles.createEmitter(rect, group);
    particles.attach(emitter, "Dot", 10, 100);
    shows();
    particles.start(emitter);
    h->frames(1);
    particles.update();
    EXPECT_TRUE(shows()) << "a particle appeared";
    h->frames(1);
    particles.update();
    EXPECT_TRUE(shows()) << "a particle moved";
    for (int i = 0; i < 60; ++i) h->frames(1), particles.update();
    shows();
    h->frames(1);
    particles.update();
    EXPECT_FALSE(shows()) << "the particles are gone";
}

TEST_F(FrameChange, ASceneChangeShowsItsTransitionThenRestsOnTheNewScene) {
    h->scenes().registerScene<Plain>("A");
    h->scenes().registerScene<Plain>("B");
    h->scenes().gotoScene("A");
    h->advance(100);
    shows();
    ASSERT_FALSE(shows());
    h->scenes().gotoScene("B", {.effect = engine::Effect::CrossFade, .time = 200});
    h->frames(2);
    EXPECT_TRUE(shows());
    h->advance(400);
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows());
}

TEST_F(FrameChange, ChangesOffScreenOrUnderAClipShowNothing) {
    auto strip = display().newGroup();
    strip->setClip(0, 0, 100, 100);
    auto far = display().newRect(strip.get(), 300, 50, 10, 10);  // outside the clip
    auto away = display().newRect(nullptr, -200, 50, 10, 10);    // left of the screen
    shows();
    far->y += 5;
    away->y += 5;
    EXPECT_FALSE(shows());
    far->x = 50;  // moved into sight
    EXPECT_TRUE(shows());
}

TEST_F(FrameChange, ScreenshotsAlwaysDrawTheTreeAsItIs) {
    shows();
    rect->setFillColor(0, 1, 0);
    rect->x = 20, rect->y = 20;  // (0..40, 0..40) in points, so pixel (10, 10) at 2x
    // The screenshot draws without waiting for the main loop, whatever the window shows.
    auto file = assets.path / "shot.png";
    ASSERT_TRUE(h->screenshot(file));
    auto png = enginetest::readPng(file, 10, 10);
    EXPECT_EQ(png.at.g, 255);
    EXPECT_EQ(png.at.r, 0);
    EXPECT_TRUE(shows());
}

TEST_F(FrameChange, InvalidatingShowsTheSameFrameAgain) {
    shows();
    display().invalidate();  // the window was uncovered and lost its picture
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows());
}

TEST_F(FrameChange, ASmallChangeDrawsOnlyItsPixelsAndTheWindowShowsTheWholeNewFrame) {
    rect->setFillColor(0, 0, 1);
    shows();
    const auto& l = display().layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    // At 2x: the rect covers pixels 160..240, the dot 392..408 x 192..208.
    ASSERT_EQ(display().pixelOnScreen(200, 200)->b, 255);
    rect->setFillColor(0, 1, 0);
    EXPECT_TRUE(shows());
    // The redrawn part (with its clear) and the kept frame copied to the window.
    EXPECT_LT(display().lastCounts().pixels, screen + 0.05 * screen);
    EXPECT_EQ(display().pixelOnScreen(200, 200)->g, 255);
    EXPECT_EQ(display().pixelOnScreen(200, 200)->b, 0);
    EXPECT_EQ(display().pixelOnScreen(400, 200)->r, 255) << "the dot, outside the change, stays";
}

TEST_F(FrameChange, AWholeFrameAfterAnotherGoesStraightToTheWindowAndTheKeptOneCatchesUp) {
    rect->setFillColor(0, 0, 1);
    shows();
    const int throughKeptFrame = display().lastCounts().drawCalls;
    // A whole frame again (as when most of the screen moves), with the dot moved meanwhile.
    image->x = 250;
    display().invalidate();
    ASSERT_TRUE(shows());
    EXPECT_EQ(display().lastCounts().drawCalls, throughKeptFrame - 1) << "no copy of a kept frame";
    EXPECT_EQ(display().pixelOnScreen(500, 200)->r, 255);
    // Back to a small change: the kept frame, behind since, is drawn whole once.
    rect->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    EXPECT_EQ(display().pixelOnScreen(200, 200)->g, 255);
    EXPECT_EQ(display().pixelOnScreen(500, 200)->r, 255) << "the dot where it moved";
    EXPECT_EQ(display().pixelOnScreen(400, 200)->r, 0) << "and not where it was";
}

TEST_F(FrameChange, AChangeOverMostOfAPlainScreenGoesWholeRatherThanThroughTheKeptFrame) {
    group->removeAll();
    auto& d = display();
    auto band = d.newRect(group.get(), 160, 120, 320, 240);  // the top half, on black
    band->setFillColor(1, 0, 0);
    auto dot = d.newRect(group.get(), 10, 470, 4, 4);
    dot->setFillColor(0, 0, 1);
    shows();
    // Half the screen again plus the kept frame's copy is more than the whole frame's half.
    band->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    EXPECT_LT(d.lastCounts().pixels, 0.55 * screen) << "the band and the dot, no copy";
    EXPECT_EQ(d.pixelOnScreen(320, 200)->g, 255);
    // A dot's change is cheaper on the kept frame (brought up to date once, then copied).
    dot->setFillColor(1, 1, 1);
    ASSERT_TRUE(shows());
    dot->setFillColor(0, 1, 1);
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 1.05 * screen);
    EXPECT_EQ(d.pixelOnScreen(20, 940)->g, 255);
    EXPECT_EQ(d.pixelOnScreen(320, 200)->g, 255)
        << "the band, drawn while the kept frame was behind";
}

TEST_F(FrameChange, ABigChangeAfterSmallOnesKeepsTheKeptFrameUpToDateAndASecondGoesStraight) {
    group->removeAll();
    auto& d = display();
    // See-through, over 0.9 of the screen: with the band the whole frame costs 1.48 screens.
    auto layer = d.newImageRect(group.get(), "wall.png", 320, 432);
    layer->x = 160, layer->y = 216, layer->alpha = 0.5f;
    auto band = d.newRect(group.get(), 160, 140, 320, 280);  // opaque, over the layer's top
    band->setFillColor(1, 0, 0);
    auto dot = d.newRect(group.get(), 10, 470, 4, 4);
    dot->setFillColor(0, 0, 1);
    shows();
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    dot->setFillColor(1, 1, 1);  // small changes: the kept frame is up to date
    ASSERT_TRUE(shows());
    ASSERT_LT(d.lastCounts().pixels, 1.1 * screen) << "the dot and the copy";
    // The band again (1.58 screens with the copy) costs more than the whole frame, but
    // straight to the window it would leave the kept frame behind for the next small change
    // to bring up to date.
    band->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    EXPECT_GT(d.lastCounts().pixels, 1.53 * screen) << "the band and the copy";
    EXPECT_EQ(d.pixelOnScreen(320, 200)->g, 255);
    // A second big change in a row goes straight.
    band->setFillColor(0, 0, 1);
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 1.53 * screen) << "the whole frame, no copy";
    EXPECT_EQ(d.pixelOnScreen(320, 200)->b, 255);
    dot->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    EXPECT_EQ(d.pixelOnScreen(20, 940)->g, 255);
    EXPECT_EQ(d.pixelOnScreen(320, 200)->b, 255)
        << "the band, drawn while the kept frame was behind";
}

TEST_F(FrameChange, AKeptFrameThatFellBehindCatchesUpByWhatDiffersFromWhatItHolds) {
    group->removeAll();
    auto& d = display();
    for (int i = 0; i < 3; ++i) {  // see-through layers: every box drawn again costs them all
        auto layer = d.newImageRect(group.get(), "wall.png", 320, 480);
        layer->x = 160, layer->y = 240, layer->alpha = 0.5f;
    }
    // A little over half the screen, see-through too.
    auto band = d.newRect(group.get(), 160, 130, 320, 260);
    band->setFillColor(1, 0, 0, 0.5f);
    auto dot = d.newRect(group.get(), 10, 470, 4, 4);
    dot->setFillColor(0, 0, 1);
    shows();
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    const std::pair<int, int> points[] = {{320, 200}, {320, 700}, {20, 940}, {600, 515}};
    // Shows the frame on screen as the kept frame drawn whole shows it.
    auto asDrawnWhole = [&](const char* when) {
        std::vector<SDL_Color> seen;
        for (auto [x, y] : points) seen.push_back(*d.pixelOnScreen(x, y));
        ASSERT_TRUE(d.draw(true));
        for (size_t i = 0; i < seen.size(); ++i) {
            auto [x, y] = points[i];
            const SDL_Color want = *d.pixelOnScreen(x, y);
            EXPECT_EQ(seen[i].r, want.r) << when << " at " << x << "," << y;
            EXPECT_EQ(seen[i].g, want.g) << when << " at " << x << "," << y;
            EXPECT_EQ(seen[i].b, want.b) << when << " at " << x << "," << y;
        }
    };
    // The band again under its layers (cleared first) and the copy cost more than the whole
    // frame: it goes straight to the window, and the kept frame falls behind.
    band->setFillColor(0, 1, 0, 0.5f);
    ASSERT_TRUE(shows());
    ASSERT_GT(d.lastCounts().pixels, 3.4 * screen);
    ASSERT_LT(d.lastCounts().pixels, 3.7 * screen) << "no copy of a kept frame";
    // A dot's change: the kept frame gets the band and the dot again, not the whole frame.
    dot->setFillColor(1, 1, 1);
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 4.1 * screen);
    asDrawnWhole("the kept frame brought up to date");
    // Then small changes cost the dot and the copy.
    dot->setFillColor(0, 1, 1);
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 1.05 * screen);
    asDrawnWhole("a small change after");
}

// The same catching up on an OpenGL renderer (SDL's offscreen driver), where the kept frame is
// a texture of the graphics card and a box is drawn again through its clip.
TEST(KeptFrameOnOpenGL, CatchingUpByBoxesShowsWhatTheWholeFrameShows) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started";
    enginetest::TempDir assets;
    enginetest::writePng(assets.path / "wall.png", 64, 64, 10, 20, 30, 255);
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto app = std::make_unique<engine::App>(engine::AppOptions{
        .manualClocks = true, .dataDir = assets.path / "data", .assetDir = assets.path});
    if (before)
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    engine::Display& d = app->display();
    SDL_RendererInfo info{};
    if (!d.renderer() || SDL_GetRendererInfo(d.renderer(), &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE))
        GTEST_SKIP() << "no offscreen OpenGL renderer";
    enginetest::keepGraphicsDriverLoaded();
    for (int i = 0; i < 3; ++i) {
        auto layer = d.newImageRect(nullptr, "wall.png", 320, 480);
        layer->x = 160, layer->y = 240, layer->alpha = 0.5f;
    }
    auto band = d.newRect(nullptr, 160, 130, 320, 260);
    band->setFillColor(1, 0, 0, 0.5f);
    auto dot = d.newRect(nullptr, 10, 470, 4, 4);
    dot->setFillColor(0, 0, 1);
    const auto& l = d.layout();
    auto pixel = [&](float px, float py) {  // content points
        return d.pixelOnScreen(static_cast<int>(l.offsetX + px * l.scale),
                               static_cast<int>(l.offsetY + py * l.scale));
    };
    const std::pair<float, float> points[] = {{160, 100}, {160, 350}, {10, 470}, {300, 259}};
    auto asDrawnWhole = [&](const char* when) {
        std::vector<SDL_Color> seen;
        for (auto [x, y] : points) seen.push_back(*pixel(x, y));
        ASSERT_TRUE(d.draw(true));
        for (size_t i = 0; i < seen.size(); ++i) {
            const SDL_Color want = *pixel(points[i].first, points[i].second);
            EXPECT_EQ(seen[i].r, want.r) << when << " at point " << i;
            EXPECT_EQ(seen[i].g, want.g) << when << " at point " << i;
            EXPECT_EQ(seen[i].b, want.b) << when << " at point " << i;
        }
    };
    ASSERT_TRUE(d.draw());
    band->setFillColor(0, 1, 0, 0.5f);  // straight to the window: the kept frame falls behind
    ASSERT_TRUE(d.draw());
    ASSERT_EQ(d.lastTrace().way, 'd');
    dot->setFillColor(1, 1, 1);
    ASSERT_TRUE(d.draw());
    ASSERT_EQ(d.lastTrace().way, 'b') << "through the kept frame, by its boxes";
    asDrawnWhole("the kept frame brought up to date");
    EXPECT_GT(pixel(160, 100)->g, pixel(160, 100)->r) << "the band as changed";
    dot->setFillColor(0, 1, 1);
    ASSERT_TRUE(d.draw());
    asDrawnWhole("a small change after");
    band.reset(), dot.reset();
    d.stage().removeAll();
    app.reset();
}

TEST_F(FrameChange, ChangesFarApartAreDrawnAgainAsBoxesApart) {
    group->removeAll();
    auto& d = display();
    for (int i = 0; i < 3; ++i) {  // see-through layers: the space between costs them all
        auto layer = d.newImageRect(group.get(), "wall.png", 320, 480);
        layer->x = 160, layer->y = 240, layer->alpha = 0.5f;
    }
    auto a = d.newRect(group.get(), 20, 20, 20, 20);
    a->setFillColor(1, 0, 0);
    auto b = d.newRect(group.get(), 300, 200, 20, 20);
    b->setFillColor(0, 0, 1);
    shows();
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    const auto between = d.pixelOnScreen(320, 200);
    a->x += 8;
    b->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    // The two boxes again under their layers and the kept frame's copy, not the 290 x 190
    // points around both.
    EXPECT_LT(d.lastCounts().pixels, 1.1 * screen);
    EXPECT_EQ(d.pixelOnScreen(22, 40)->r, between->r) << "a leaves no trace";
    EXPECT_EQ(d.pixelOnScreen(70, 40)->r, 255);
    EXPECT_EQ(d.pixelOnScreen(600, 400)->g, 255);
    EXPECT_EQ(d.pixelOnScreen(320, 200)->r, between->r);
    EXPECT_EQ(d.pixelOnScreen(320, 200)->g, between->g);
}

TEST_F(FrameChange, AMovedObjectLeavesNoTrace) {
    rect->setFillColor(0, 1, 0);
    shows();
    rect->x = 250, rect->y = 200;
    EXPECT_TRUE(shows());
    auto was = display().pixelOnScreen(200, 200);
    EXPECT_EQ(was->g, 0) << "the old place is black again";
    EXPECT_EQ(display().pixelOnScreen(500, 400)->g, 255);
}

TEST_F(FrameChange, ObjectsThatSwapPlacesShowTheNewTopOne) {
    spare->x = rect->x, spare->y = rect->y;  // over the rect, at the same place
    spare->setFillColor(1, 0, 0);
    rect->setFillColor(0, 0, 1);
    shows();
    ASSERT_EQ(display().pixelOnScreen(200, 200)->r, 255);
    rect->toFront();
    EXPECT_TRUE(shows());
    EXPECT_EQ(display().pixelOnScreen(200, 200)->b, 255);
    EXPECT_EQ(display().pixelOnScreen(200, 200)->r, 0);
}

class Culling : public FrameChange {};

TEST_F(Culling, CallsOutsideTheClipAreNotSent) {
    group->removeAll();
    auto strip = display().newGroup(group.get());
    strip->setClip(0, 0, 100, 100);
    for (int i = 0; i < 10; ++i) display().newImage(strip.get(), "dot.png", 20 + i * 40.f, 50);
    shows();
    const auto& c = display().lastCounts();
    EXPECT_EQ(c.drawCalls, 3 + 1);  // the dots at 20, 60 and 100 (half in), and the window copy
    EXPECT_EQ(c.culled, 7);
}

TEST_F(Culling, AStripWhollyOutOfSightDrawsNoneOfItsChildren) {
    group->removeAll();
    auto strip = display().newGroup(group.get());
    strip->x = 1000;
    strip->setClip(0, 0, 100, 100);
    display().newText(strip.get(), {.text = "lontano", .x = 50, .y = 50});
    shows();
    EXPECT_EQ(display().lastCounts().drawCalls, 1);  // the window copy alone
    EXPECT_EQ(display().lastCounts().culled, 0) << "its children were not even recorded";
}

TEST_F(Culling, LayersUnderAnOpaqueOneAreNotDrawn) {
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 160, 240, 320, 480)->setFillColor(1, 1, 1);  // the host's ground
    d.newImage(group.get(), "dot.png", 100, 100);                       // under the wall
    // A wall and a floor of an opaque picture that together cover the screen.
    auto wall = d.newImageRect(group.get(), "wall.png", 320, 240);
    wall->x = 160, wall->y = 120;
    auto floor = d.newImageRect(group.get(), "wall.png", 320, 240);
    floor->x = 160, floor->y = 360;
    d.newRect(group.get(), 160, 240, 50, 50)->setFillColor(1, 0, 0, 0.5f);  // above: drawn
    shows();
    const auto& c = d.lastCounts();
    EXPECT_EQ(c.hidden, 2);
    EXPECT_EQ(c.drawCalls, 3 + 1);
    const auto& l = d.layout();
    EXPECT_LE(c.pixels, 2.1 * l.pixelWidth * l.pixelHeight);  // the frame and its copy

    // A see-through wall hides nothing.
    wall->alpha = 0.9f;
    shows();
    EXPECT_EQ(d.lastCounts().hidden, 0);
}

TEST_F(Culling, ARowOfOpaqueTilesCutByTheScreensEdgesHidesWhatLiesUnderIt) {
    group->removeAll();
    auto& d = display();
    auto strip = d.newRect(group.get(), 160, 15, 320, 30);  // under the row
    strip->setFillColor(1, 0, 0);
    // 100 x 30 points each, from -90 to 410: the end tiles show 10 points of their width.
    for (int i = 0; i < 5; ++i) {
        auto tile = d.newImageRect(group.get(), "wall.png", 100, 30);
        tile->x = -40 + 100.f * i, tile->y = 15;
    }
    shows();
    EXPECT_EQ(d.lastCounts().hidden, 1);
    EXPECT_EQ(d.pixelOnScreen(5, 30)->r, 10) << "the end tile, over the strip";
    EXPECT_EQ(d.pixelOnScreen(635, 30)->r, 10);
}

TEST_F(Culling, ARowOfBoxesOfOneColourIsOneCall) {
    group->removeAll();
    for (int i = 0; i < 20; ++i) {
        auto led = display().newRect(group.get(), 10 + i * 4.f, 50, 3, 8);
        led->alpha = i < 12 ? 1.f : 0.3f;
    }
    shows();
    EXPECT_EQ(display().lastCounts().drawCalls, 2 + 1);
}

TEST_F(Culling, WhatIsSentDrawsTheSamePixels) {
    // Hidden layers, clipped children and joined boxes leave the picture as it was.
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 160, 240, 320, 480)->setFillColor(0, 0, 1);
    auto strip = d.newGroup(group.get());
    strip->setClip(0, 0, 100, 100);
    for (int i = 0; i < 5; ++i)
        d.newRect(strip.get(), 10 + i * 30.f, 50, 20, 20)->setFillColor(1, 1, 0);
    auto file = assets.path / "pixels.png";
    ASSERT_TRUE(h->screenshot(file));
    EXPECT_EQ(enginetest::readPng(file, 20, 100).at.r, 255);  // the first box, at 2x
    // The fourth box (90..110 points) is cut at the clip's edge, 100 points.
    EXPECT_EQ(enginetest::readPng(file, 190, 100).at.r, 255);
    EXPECT_EQ(enginetest::readPng(file, 201, 100).at.r, 0);
    EXPECT_EQ(enginetest::readPng(file, 201, 100).at.b, 255);
}

}  // namespace

TEST_F(Culling, ABlackVeilOverEverythingBelowDarkensItInsteadOfBeingDrawn) {
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 160, 240, 320, 480)->setFillColor(0.8f, 0.4f, 0.2f);
    auto turned = d.newImageRect(group.get(), "wall.png", 100, 100);  // drawn as geometry
    turned->x = 160, turned->y = 240, turned->rotation = 45;
    auto dot = d.newImage(group.get(), "dot.png", 40, 40);
    auto veil = d.newRect(group.get(), 160, 240, 320, 480);
    veil->setFillColor(0, 0, 0, 0.5f);
    auto above = d.newRect(group.get(), 280, 440, 40, 40);  // over the veil, not darkened
    above->setFillColor(0, 1, 0);
    ASSERT_TRUE(shows());
    EXPECT_EQ(d.lastCounts().hidden, 1);
    // Within one step of what blending the veil gives, for the box, the picture and the turned
    // picture (at 2x).
    struct Case {
        int x, y;
        int r, g, b;
    };
    for (const Case& k : {Case{300, 200, 102, 51, 26}, Case{80, 80, 128, 0, 0},
                          Case{320, 480, 5, 10, 15}, Case{560, 880, 0, 255, 0}}) {
        auto px = d.pixelOnScreen(k.x, k.y);
        ASSERT_TRUE(px);
        EXPECT_NEAR(px->r, k.r, 1) << k.x << "," << k.y;
        EXPECT_NEAR(px->g, k.g, 1) << k.x << "," << k.y;
        EXPECT_NEAR(px->b, k.b, 1) << k.x << "," << k.y;
    }

    // A veil over part of what is below is drawn: what lies outside it keeps its colour.
    veil->setSize(160, 480);
    shows();
    EXPECT_EQ(d.lastCounts().hidden, 0);
    EXPECT_EQ(d.pixelOnScreen(80, 80)->r, 255);
    EXPECT_NEAR(d.pixelOnScreen(300, 200)->r, 102, 1);
    EXPECT_NEAR(d.pixelOnScreen(600, 200)->r, 204, 1);

    // Red light added on the box saturates: darkened after, not before, so the veil is drawn.
    veil->setSize(320, 480);
    dot->blendMode = engine::BlendMode::Add;
    shows();
    EXPECT_EQ(d.lastCounts().hidden, 0);
    EXPECT_NEAR(d.pixelOnScreen(80, 80)->r, 128, 1);
}

TEST_F(Culling, WhatLiesUnderAStillVeilIsDrawnOnceAsOnePictureAndAgainWhenItChanges) {
    group->removeAll();
    auto& d = display();
    auto ground = d.newRect(group.get(), 160, 240, 320, 480);
    ground->setFillColor(0.8f, 0.4f, 0.2f);
    std::vector<engine::ImagePtr> walls;
    for (int i = 0; i < 3; ++i) {  // see-through: each costs its pixels
        walls.push_back(d.newImageRect(group.get(), "wall.png", 320, 100));
        walls.back()->x = 160, walls.back()->y = 50 + 100.f * i, walls.back()->alpha = 0.9f;
    }
    auto veil = d.newRect(group.get(), 160, 240, 320, 480);
    veil->setFillColor(0.1f, 0.1f, 0.3f, 0.6f);
    auto panel = d.newRect(group.get(), 160, 240, 100, 60);
    panel->setFillColor(0, 1, 0);
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    ASSERT_TRUE(shows());
    ASSERT_GT(d.lastCounts().pixels, 2.5 * screen) << "the first frame, call by call";

    // Shows the frame on screen exactly as the tree draws it alone.
    auto matchesTree = [&](const char* when) {
        auto file = assets.path / "tree.png";
        ASSERT_TRUE(h->screenshot(file));
        for (auto [x, y] : {std::pair{320, 100}, {320, 480}, {100, 500}, {320, 900}}) {
            auto px = d.pixelOnScreen(x, y);
            auto want = enginetest::readPng(file, x, y).at;
            ASSERT_TRUE(px);
            EXPECT_NEAR(px->r, want.r, 1) << when << " at " << x << "," << y;
            EXPECT_NEAR(px->g, want.g, 1) << when << " at " << x << "," << y;
            EXPECT_NEAR(px->b, want.b, 1) << when << " at " << x << "," << y;
        }
    };
    // A small change over the veil is drawn again on the kept frame, as any small change.
    panel->x += 10;
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 1.2 * screen);
    // A whole frame over a still veil draws what is under it into one picture, once.
    ASSERT_TRUE(d.draw(true));
    ASSERT_TRUE(d.draw(true));
    EXPECT_LT(d.lastCounts().pixels, 1.1 * screen) << "one copy under the panel";
    matchesTree("over the still veil");

    // A change under the veil shows, and the picture is drawn again from it for a whole
    // frame; a small change over it meanwhile stays small.
    walls[2]->setFillColor(0, 0, 1);
    ground->setFillColor(1, 1, 1);
    ASSERT_TRUE(shows());
    matchesTree("after a change under the veil");
    panel->x -= 5;
    ASSERT_TRUE(shows());  // the kept frame, behind since that whole frame, catches up
    panel->x -= 5;
    ASSERT_TRUE(shows());
    EXPECT_LT(d.lastCounts().pixels, 1.2 * screen) << "the picture waits for a whole frame";
    matchesTree("the panel moved back");
    ASSERT_TRUE(d.draw(true));
    EXPECT_GT(d.lastCounts().pixels, 2.5 * screen) << "the picture drawn again, and copied";
    matchesTree("drawn again");
    ASSERT_TRUE(d.draw(true));
    EXPECT_LT(d.lastCounts().pixels, 1.1 * screen);

    // Without the veil every layer is drawn again.
    veil->removeSelf();
    ASSERT_TRUE(shows());
    matchesTree("the veil gone");
}

namespace {
// A w x h PNG whose pixels change from one to the next, so that a picture sampled a pixel off
// shows it.
void writeGradientPng(const std::filesystem::path& file, int w, int h, bool seeThrough) {
    enginetest::writePng(file, w, h, [&](int x, int y) {
        return seeThrough ? SDL_Color{200, 50, Uint8(y * 255 / h), Uint8(40 + x * 160 / w)}
                          : SDL_Color{Uint8(x * 255 / w), Uint8(y * 255 / h), 128, 255};
    });
}
}  // namespace

TEST_F(Culling, AnOpaquePictureWithPicturesLaidAtItsBoxIsDrawnAsOnePictureWhileTheyStayTheSame) {
    writeGradientPng(assets.path / "room.png", 64, 48, false);
    writeGradientPng(assets.path / "shade.png", 32, 32, true);
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 160, 240, 320, 480)->setFillColor(0.8f, 0.4f, 0.2f);
    // 200 x 150 points from -80 to 120 across: cut by the screen's left edge.
    std::vector<engine::ImagePtr> stack;
    for (const char* file : {"room.png", "shade.png", "shade.png"}) {
        stack.push_back(d.newImageRect(group.get(), file, 200, 150));
        stack.back()->x = 20, stack.back()->y = 100;
    }
    auto panel = d.newRect(group.get(), 160, 400, 100, 60);
    panel->setFillColor(0, 1, 0);
    const auto& l = d.layout();
    const double screen = double(l.pixelWidth) * l.pixelHeight;
    const double shown = 120.0 * 150 * l.scale * l.scale;  // the stack's part on screen

    // A whole frame drawn call by call (a window that lost its picture draws one), then two
    // more, the picture drawn for the first and copied in the second: the frame on screen
    // stays the same.
    auto sameAsCallByCall = [&](const std::string& when) {
        const std::pair<int, int> points[] = {{0, 50},    {1, 51},    {120, 200}, {239, 349},
                                              {240, 200}, {100, 349}, {200, 350}, {320, 800}};
        d.invalidate();
        ASSERT_TRUE(d.draw());
        std::vector<SDL_Color> want;
        for (auto [x, y] : points) want.push_back(*d.pixelOnScreen(x, y));
        ASSERT_TRUE(d.draw(true));
        ASSERT_TRUE(d.draw(true));
        for (size_t i = 0; i < want.size(); ++i) {
            auto [x, y] = points[i];
            auto px = d.pixelOnScreen(x, y);
            ASSERT_TRUE(px);
            // The software renderer rounds a blend by a level differently from one
            // drawing surface to another; a graphics card blends alike on every one.
            EXPECT_NEAR(px->r, want[i].r, 1) << when << " at " << x << "," << y;
            EXPECT_NEAR(px->g, want[i].g, 1) << when << " at " << x << "," << y;
            EXPECT_NEAR(px->b, want[i].b, 1) << when << " at " << x << "," << y;
        }
    };
    ASSERT_TRUE(shows());
    EXPECT_GT(d.lastCounts().pixels, screen + 2.5 * shown) << "the first frame, call by call";
    sameAsCallByCall("drawn as one picture");
    EXPECT_LT(d.lastCounts().pixels, screen + 0.5 * shown) << "the stack as one copy";

    // A change in the stack shows, and the picture is drawn again from it.
    const SDL_Color before = *d.pixelOnScreen(120, 200);
    stack[2]->alpha = 0.5f;
    ASSERT_TRUE(shows());
    const SDL_Color after = *d.pixelOnScreen(120, 200);
    EXPECT_GT(
        std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b),
        5)
        << "the change shows";
    sameAsCallByCall("a layer changed");
    EXPECT_LT(d.lastCounts().pixels, screen + 0.5 * shown);

    // Stacks that are not one picture: each layer is drawn, and the frame is the same.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"a see-through bottom", [&] { stack[0]->alpha = 0.9f; }, [&] { stack[0]->alpha = 1; }},
        {"a layer a point aside", [&] { stack[1]->x += 1; }, [&] { stack[1]->x -= 1; }},
        {"on half pixels",
         [&] {
             for (auto& s : stack) s->x += 0.25f;
         },
         [&] {
             for (auto& s : stack) s->x -= 0.25f;
         }},
    };
    for (const Case& k : cases) {
        k.change();
        sameAsCallByCall(k.what);
        EXPECT_GT(d.lastCounts().pixels, screen + 1.5 * shown) << k.what;
        k.undo();
    }
}

TEST_F(Culling, ABoxWithOpaquePicturesInsideItFillsOnlyAroundThem) {
    // A floor of 200 x 200 points and two opaque tiles of 60 x 60 on it, at 2x.
    struct Case {
        const char* what;
        float floorX, tileAlpha, tileSize;
        double pixels;  // of the floor and the tiles
    };
    const double floor = 400.0 * 400, tile = 120.0 * 120,
                 ring = 2 * (tile - 118.0 * 118);  // a pixel under their edges
    const Case cases[] = {
        {"opaque tiles", 160, 1, 60, floor + ring},
        {"the floor on half pixels", 160.25f, 1, 60, floor + 2 * tile},
        {"see-through tiles", 160, 0.9f, 60, floor + 2 * tile},
        {"tiles too small to be worth it", 160, 1, 30, floor + 2 * 60.0 * 60},
    };
    for (const Case& k : cases) {
        group->removeAll();
        auto& d = display();
        auto ground = d.newRect(group.get(), k.floorX, 240, 200, 200);
        ground->setFillColor(0, 0, 1);
        for (float x : {110.f, 210.f}) {
            auto t = d.newImageRect(group.get(), "wall.png", k.tileSize, k.tileSize);
            t->x = x, t->y = 240, t->alpha = k.tileAlpha;
        }
        ASSERT_TRUE(d.draw(true));
        ASSERT_TRUE(d.draw(true));  // straight to the window: the frame's own pixels alone
        EXPECT_NEAR(d.lastCounts().pixels, k.pixels, 801) << k.what;
        // The floor between the tiles and at their sides, and a tile.
        for (auto [x, y] : {std::pair{320, 480}, {140, 480}, {320, 600}, {500, 480}})
            EXPECT_EQ(d.pixelOnScreen(x, y)->b, 255) << k.what << " at " << x << "," << y;
        if (k.tileAlpha == 1) {
            EXPECT_EQ(d.pixelOnScreen(220, 480)->r, 10) << k.what;
        }
    }
}

namespace {
// A sheet of 256 x 64 points: "band", opaque all over, at (0, 0, 176, 64), and "badge" at
// (192, 0, 64, 64), opaque from 8 to 56 points of its corner and faint around. The picture's own
// opaque box is the band's, which the badge does not touch: only the badge's own box hides
// anything under it.
void writeBadgeSheet(const std::filesystem::path& dir, bool withBox) {
    enginetest::writePng(dir / "badges.png", 256, 64, [](int x, int y) {
        const bool band = x < 176;
        const bool middle = x >= 200 && x < 248 && y >= 8 && y < 56;
        return band     ? SDL_Color{0, 200, 0, 255}
               : middle ? SDL_Color{0, 0, 250, 255}
                        : SDL_Color{0, 0, 250, 60};
    });
    std::ofstream(dir / "badges.json")
        << R"({"sheetContentWidth": 256, "sheetContentHeight": 64, "frames": [)"
        << R"({"name": "band", "x": 0, "y": 0, "width": 176, "height": 64,)"
        << R"( "opaque": {"x": 0, "y": 0, "width": 176, "height": 64}},)"
        << R"({"name": "badge", "x": 192, "y": 0, "width": 64, "height": 64)"
        << (withBox ? R"(, "opaque": {"x": 8, "y": 8, "width": 48, "height": 48}})" : "}") << "]}";
}
}  // namespace

TEST_F(Culling, ASheetFrameHidesWhatLiesUnderItsOwnOpaqueBoxAlone) {
    // A red box centred under the badge, both at (160, 240) points.
    struct Case {
        const char* what;
        bool withBox;
        float size;   // of the badge drawn, in points
        float under;  // side of the red box
        float turn;   // degrees
        float xScale;
        bool hidden;
        float redAt = 0;  // a point across where the red shows through a faint edge
    };
    const Case cases[] = {
        // The opaque middle spans 136..184 points; a texel in from it, 137..183.
        {"under the opaque middle", true, 64, 44, 0, 1, true},
        {"as wide as the opaque middle", true, 64, 48, 0, 1, false},
        {"reaching under the faint edges", true, 64, 60, 0, 1, false, 132},
        {"a frame with no opaque box", false, 64, 44, 0, 1, false},
        // Twice as large: the middle spans 112..208, two points in, 114..206.
        {"drawn twice as large", true, 128, 90, 0, 1, true},
        {"drawn twice as large, wider than its middle", true, 128, 100, 0, 1, false, 111},
        {"flipped", true, 64, 44, 0, -1, false},
        {"turned", true, 64, 44, 90, 1, false},
    };
    writeBadgeSheet(assets.path, true);
    enginetest::TempDir noBox;
    writeBadgeSheet(noBox.path, false);
    for (const Case& k : cases) {
        group->removeAll();
        auto& d = display();
        const auto dir = k.withBox ? assets.path : noBox.path;
        auto sheet = d.newImageSheet((dir / "badges.png").string(), (dir / "badges.json").string());
        ASSERT_TRUE(sheet) << k.what;
        d.newRect(group.get(), 160, 240, k.under, k.under)->setFillColor(1, 0, 0);
        auto badge = d.newImageRect(group.get(), sheet, sheet->frameIndex("badge"), k.size, k.size);
        badge->x = 160, badge->y = 240, badge->rotation = k.turn, badge->xScale = k.xScale;
        ASSERT_TRUE(d.draw(true));
        EXPECT_EQ(d.lastCounts().hidden, k.hidden ? 1 : 0) << k.what;
        // The badge's middle shows either way, and the red box through its faint edge.
        EXPECT_EQ(d.pixelOnScreen(320, 480)->b, 250) << k.what;
        EXPECT_EQ(d.pixelOnScreen(320, 480)->r, 0) << k.what;
        if (k.redAt > 0) {
            EXPECT_GT(d.pixelOnScreen(int(k.redAt * 2), 480)->r, 150) << k.what;
        }
    }
}

namespace {
// A sheet of 64 x 64 points at two pixels a point with one frame, "tile": a grey border 16 pixels
// wide, faint on its outer rows, round a window of 96 x 96 pixels that is fully transparent.
void writeTileSheet(const std::filesystem::path& dir, bool withClear) {
    enginetest::writePng(dir / "tiles.png", 128, 128, [](int x, int y) {
        const bool window = x >= 16 && x < 112 && y >= 16 && y < 112;
        const bool outer = x < 2 || y < 2 || x >= 126 || y >= 126;
        return window  ? SDL_Color{0, 0, 0, 0}
               : outer ? SDL_Color{90, 90, 90, 100}
                       : SDL_Color{90, 90, 90, 255};
    });
    std::ofstream(dir / "tiles.json")
        << R"({"sheetContentWidth": 64, "sheetContentHeight": 64, "frames": [)"
        << R"({"name": "tile", "x": 0, "y": 0, "width": 64, "height": 64)"
        << (withClear ? R"(, "clear": {"x": 8, "y": 8, "width": 48, "height": 48}})" : "}") << "]}";
}
}  // namespace

TEST_F(Culling, ASheetFrameCopiedPixelForPixelIsSentAroundItsOwnClearBox) {
    struct Case {
        const char* what;
        float x, y, size, alpha, turn;
        bool aroundTheWindow;  // sent in pieces, without the window's pixels
    };
    const Case cases[] = {
        {"at its own size on whole pixels", 160, 240, 64, 1, 0, true},
        {"see-through", 160, 240, 64, 0.5f, 0, true},
        {"between pixels", 160.25f, 240, 64, 1, 0, false},
        {"drawn larger", 160, 240, 80, 1, 0, false},
        {"turned", 160, 240, 64, 1, 90, false},
    };
    enginetest::TempDir withClear, without;
    writeTileSheet(withClear.path, true);
    writeTileSheet(without.path, false);
    for (const Case& k : cases) {
        // What the tile shows over a green floor, and the pixels sent, from each sheet.
        auto draw = [&](const std::filesystem::path& dir) {
            group->removeAll();
            auto& d = display();
            auto sheet =
                d.newImageSheet((dir / "tiles.png").string(), (dir / "tiles.json").string());
            EXPECT_TRUE(sheet) << k.what;
            d.newRect(group.get(), 160, 240, 320, 480)->setFillColor(0, 0.8f, 0);
            auto tile = d.newImageRect(group.get(), sheet, 1, k.size, k.size);
            tile->x = k.x, tile->y = k.y, tile->rotation = k.turn, tile->alpha = k.alpha;
            EXPECT_TRUE(d.draw(true));
            EXPECT_TRUE(d.draw(true));  // straight to the window: the frame's own pixels alone
            std::vector<int> shown;
            for (int y = 400; y < 560; ++y)
                for (int x = 240; x < 400; ++x) {
                    auto p = d.pixelOnScreen(x, y);
                    shown.insert(shown.end(), {p->r, p->g, p->b});
                }
            return std::pair{shown, d.lastCounts().pixels};
        };
        const auto [around, aroundPixels] = draw(withClear.path);
        const auto [whole, wholePixels] = draw(without.path);
        EXPECT_TRUE(around == whole) << k.what << ": the same picture either way";
        if (k.aroundTheWindow)
            // The window, a texel in for filtering and a pixel in as any covered box is.
            EXPECT_EQ(wholePixels - aroundPixels, 92 * 92) << k.what;
        else
            EXPECT_EQ(aroundPixels, wholePixels) << k.what;
    }
    // The window shows the floor, the border its grey.
    EXPECT_EQ(display().pixelOnScreen(320, 480)->g, 204);
    EXPECT_EQ(display().pixelOnScreen(320 - 60, 480)->r, 90);
}

TEST_F(Culling, AnOpaquePictureBetweenPixelsHidesOnlyThePixelsItDraws) {
    // At 2x: the wall from 100.5 to 301.2 pixels across. A renderer may round its box down to
    // 100..300, so the red box under it, from 101 to 301, shows in column 300.
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 100.5f, 240, 100, 80)->setFillColor(1, 0, 0);
    auto wall = d.newImageRect(group.get(), "wall.png", 100.35f, 100);
    wall->x = 50.25f + 100.35f / 2, wall->y = 240;
    ASSERT_TRUE(d.draw(true));
    ASSERT_TRUE(d.draw(true));
    const int wallEnd = [&] {
        int x = 299;
        while (x < 310 && d.pixelOnScreen(x, 480)->r == 10) ++x;
        return x;
    }();
    for (int x = wallEnd; x < 301; ++x)
        EXPECT_EQ(d.pixelOnScreen(x, 480)->r, 255) << "column " << x << ", past the wall";
    EXPECT_EQ(d.pixelOnScreen(200, 480)->r, 10);
}

TEST_F(Culling, APictureCopiedPixelForPixelIsSentAroundTheOpaqueOnesOverIt) {
    // A picture of 200 x 200 pixels drawn at its own size (at 2x, 100 points) and an opaque
    // tile of 60 x 60 points over its middle.
    writeGradientPng(assets.path / "grad@2x.png", 200, 200, false);
    struct Case {
        const char* what;
        float x, size;
        bool inPieces;
    };
    const Case cases[] = {
        {"pixel for pixel", 160, 100, true},
        {"between pixels", 160.25f, 100, false},
        {"scaled", 160, 104, false},
    };
    for (const Case& k : cases) {
        group->removeAll();
        auto& d = display();
        auto picture = d.newImageRect(group.get(), "grad@2x.png", k.size, k.size);
        picture->x = k.x, picture->y = 240;
        auto tile = d.newImageRect(group.get(), "wall.png", 60, 60);
        tile->x = 160, tile->y = 240;
        ASSERT_TRUE(d.draw(true));
        ASSERT_TRUE(d.draw(true));  // straight to the window: the frame's own pixels alone
        const double whole = double(k.size * 2) * (k.size * 2), tilePixels = 120.0 * 120;
        const double hiddenPart = 118.0 * 118;  // the tile a pixel in from its edges
        EXPECT_NEAR(d.lastCounts().pixels,
                    k.inPieces ? whole - hiddenPart + tilePixels : whole + tilePixels, 801)
            << k.what;
        if (!k.inPieces) continue;
        // Around the tile each piece shows its own part of the picture: the picture's corner
        // is at (220, 380) pixels, its red across and its green down.
        for (auto [x, y] : {std::pair{230, 480}, {410, 480}, {320, 390}, {320, 570}, {250, 420}}) {
            const SDL_Color c = *d.pixelOnScreen(x, y);
            EXPECT_EQ(c.r, (x - 220) * 255 / 200) << k.what << " at " << x << "," << y;
            EXPECT_EQ(c.g, (y - 380) * 255 / 200) << k.what << " at " << x << "," << y;
        }
        EXPECT_EQ(d.pixelOnScreen(320, 480)->r, 10) << "the tile";
    }
}

TEST_F(Culling, ABoxUnderManySmallOpaqueTilesStillLeavesOutALargeOneBelowThem) {
    // A floor of 300 x 440 points at 2x; a large opaque tile on it, and over both a grid of
    // small ones that alone would cut the floor into more pieces than are kept.
    group->removeAll();
    auto& d = display();
    d.newRect(group.get(), 160, 240, 300, 440)->setFillColor(0, 0, 1);
    auto big = d.newImageRect(group.get(), "wall.png", 200, 200);
    big->x = 160, big->y = 330;
    int small = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col, ++small) {
            auto t = d.newImageRect(group.get(), "wall.png", 40, 40);
            t->x = 40 + col * 60.f, t->y = 60 + row * 60.f;
        }
    ASSERT_TRUE(d.draw(true));
    ASSERT_TRUE(d.draw(true));  // straight to the window: the frame's own pixels alone
    const double floor = 600.0 * 880, bigTile = 400.0 * 400, smallTile = 80.0 * 80;
    // The floor under the large tile (a pixel in from its edges) is left out, whichever of the
    // small ones are.
    const double drawn = floor + bigTile + small * smallTile;
    EXPECT_LE(d.lastCounts().pixels, drawn - 398.0 * 398);
    EXPECT_GE(d.lastCounts().pixels, drawn - 398.0 * 398 - small * 78.0 * 78);
    EXPECT_EQ(d.pixelOnScreen(320, 660)->r, 10) << "the large tile";
    EXPECT_EQ(d.pixelOnScreen(320, 900)->b, 255) << "the floor below it";
    EXPECT_EQ(d.pixelOnScreen(110, 180)->b, 255) << "the floor between the small tiles";
}
