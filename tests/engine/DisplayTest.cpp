/*
 * Checks screen layout, the display tree, pictures loaded and saved, and text, mostly through a
 * Harness that stands in for a window of a chosen size. Expected values are worked out by hand
 * from a content area of 320 x 480 points, with the scale giving pixels per point. Tests that need
 * files use the DisplayFiles fixture, which writes small PNGs into a temporary folder and points
 * the Harness at it. The letterbox table and the plain tree tests need no window: they call
 * computeLayout or build groups and rectangles directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixtures.h"
#include "engine/display/Display.h"
#include "engine/testing/Harness.h"

using engine::Display;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

// One window size in pixels and the layout it must give. The scale is the smaller of width / 320
// and height / 480, and the actual size is the window divided by that scale. For 750 x 1334 the
// ratios are 2.34375 and 2.779, so the scale is 2.34375, the visible height 1334 / 2.34375 =
// 569.17 points, and the top edge (480 - 569.17) / 2 = -44.587. An origin of zero or less means
// the margin lies outside the content area.
struct LayoutCase {
    int width, height;
    float scale, originX, originY, actualWidth, actualHeight;
    const char* suffix;
};

TEST(Letterbox, ContentAreaFitsEveryWindowCentred) {
    const LayoutCase cases[] = {
        {640, 960, 2.f, 0, 0, 320, 480, "@2x"},
        {320, 480, 1.f, 0, 0, 320, 480, ""},
        {750, 1334, 2.34375f, 0, -44.587f, 320, 569.17f, "@2x"},  // tall phone
        {1280, 960, 2.f, -160, 0, 640, 480, "@2x"},               // wide window
        {1536, 2048, 4.2667f, -20, 0, 360, 480, "@4x"},           // tablet
        {576, 864, 1.8f, 0, 0, 320, 480, "@2x"},                  // just at the @2x threshold
        {575, 862, 1.7958f, -0.093f, 0, 320.19f, 480, ""},        // just below it
        {1216, 1824, 3.8f, 0, 0, 320, 480, "@4x"},                // just at the @4x threshold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto l = Display::computeLayout(c.width, c.height);
        EXPECT_NEAR(l.scale, c.scale, 1e-3);
        EXPECT_NEAR(l.screenOriginX, c.originX, 0.05);
        EXPECT_NEAR(l.screenOriginY, c.originY, 0.05);
        EXPECT_NEAR(l.actualContentWidth, c.actualWidth, 0.05);
        EXPECT_NEAR(l.actualContentHeight, c.actualHeight, 0.05);
        // The suffix changes at scales 1.8 and 3.8, not at 2 and 4, so a window slightly under
        // twice the content size still takes the sharper pictures.
        EXPECT_EQ(l.imageSuffix, c.suffix);
        // The visible area is centred on the content area.
        EXPECT_NEAR(l.screenOriginX + l.actualContentWidth / 2, 160, 0.05);
        EXPECT_NEAR(l.screenOriginY + l.actualContentHeight / 2, 240, 0.05);
    }
}

TEST(Letterbox, WindowPointsMapToContentThroughTheMargin) {
    Harness h({.width = 750, .height = 1334});
    // The top of a tall window is above the content area.
    auto top = h.display().windowToContent(375, 0);
    EXPECT_NEAR(top.x, 160, 0.01);
    EXPECT_NEAR(top.y, h.display().screenOriginY(), 0.01);
    // Normalized (1, 1) is the window's far corner, margin included: -44.587 + 569.17 = 524.587
    // points down, which is 480 plus the margin below the content.
    auto bottomRight = h.display().normalizedToContent(1, 1);
    EXPECT_NEAR(bottomRight.x, 320, 0.01);
    EXPECT_NEAR(bottomRight.y, 480 - h.display().screenOriginY(), 0.01);
}

TEST(DisplayTree, InsertAtIndexAndReorder) {
    auto g = std::make_shared<engine::Group>();
    auto named = [](const char* n) {
        auto r = std::make_shared<engine::Rect>(10.f, 10.f);
        r->name = n;
        return r;
    };
    auto a = g->insert(named("a"));
    auto b = g->insert(named("b"));
    // Indices start at 1, so this goes below a and b and pushes both up by one.
    g->insert(1, named("c"));  // under everything
    // Spells the children's names from the bottom of the drawing order to the top.
    auto order = [&] {
        std::string s;
        for (const auto& c : g->children()) s += c->name;
        return s;
    };
    EXPECT_EQ(order(), "cab");
    a->toFront();
    EXPECT_EQ(order(), "cba");
    a->toBack();
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(g->numChildren(), 3);

    // Moving into another group takes the object out of the first.
    auto other = std::make_shared<engine::Group>();
    other->insert(b);
    EXPECT_EQ(order(), "ac");
    EXPECT_EQ(b->parent(), other.get());
    b->removeSelf();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(other->numChildren(), 0);
    // With indices from 1, 0 is out of range just as 4 is; both give null rather than the nearest
    // child.
    EXPECT_EQ(g->child(0), nullptr);
    EXPECT_EQ(g->child(4), nullptr);
}

TEST(DisplayTree, HitTestingFollowsScaleRotationAndAnchor) {
    auto outer = std::make_shared<engine::Group>();
    outer->x = 100, outer->y = 100;
    outer->xScale = outer->yScale = 2;
    auto r = outer->insert(std::make_shared<engine::Rect>(20.f, 10.f));
    r->rotation = 90;  // now 10 wide and 20 high before the group's scale
    // Centred at (100, 100), 20 x 40 points on screen.
    EXPECT_TRUE(r->containsContentPoint(109, 119));
    // Turned and doubled, the box spans 90..110 across and 80..120 down. Without the turn it would
    // span 80..120 and 90..110, which holds this point but not the one before, so the pair tells
    // the two apart.
    EXPECT_FALSE(r->containsContentPoint(119, 101));  // inside the unturned box only
    auto b = r->contentBounds();
    EXPECT_NEAR(b.width(), 20, 1e-3);
    EXPECT_NEAR(b.height(), 40, 1e-3);

    // Anchor 0,0: the position is the top-left corner.
    auto corner = std::make_shared<engine::Rect>(10.f, 10.f);
    corner->anchorX = corner->anchorY = 0;
    corner->x = 50, corner->y = 50;
    // From its corner the square covers 50..60 both ways. Were it still centred on (50, 50) it
    // would cover 45..55, and both of these answers would be reversed.
    EXPECT_TRUE(corner->containsContentPoint(59, 59));
    EXPECT_FALSE(corner->containsContentPoint(49, 55));
}

TEST(DisplayTree, GroupBoundsCoverChildrenAndRespectTheClip) {
    auto g = std::make_shared<engine::Group>();
    auto a = g->insert(std::make_shared<engine::Rect>(10.f, 10.f));
    a->x = 0, a->y = 0;
    auto b = g->insert(std::make_shared<engine::Rect>(10.f, 10.f));
    b->x = 100, b->y = 50;
    // Rectangles are centred on their position, so a spans -5..5 and b 95..105 across: 110 in all.
    // Down, -5..55 makes 60.
    EXPECT_NEAR(g->width(), 110, 1e-3);
    EXPECT_NEAR(g->height(), 60, 1e-3);
    g->setClip(0, 0, 50, 50);
    // The bounds are cut to the clip: -5..105 and 0..50 have 50 points in common.
    EXPECT_NEAR(g->width(), 50, 1e-3);
    EXPECT_FALSE(g->containsContentPoint(100, 50));  // b lies outside the clip
}

TEST(DisplayTree, AnEmptyGroupDoesNotStretchItsParentsBounds) {
    auto g = std::make_shared<engine::Group>();
    g->x = 200, g->y = 300;
    auto r = g->insert(std::make_shared<engine::Rect>(20.f, 10.f));
    r->x = 50, r->y = 40;
    // An empty group has no box at all, even with another empty group inside. Counted as a point
    // at its own origin it would pull the parent's corner from (240, 335) to (200, 300).
    auto empty = g->insert(std::make_shared<engine::Group>());
    auto nested = empty->insert(std::make_shared<engine::Group>());
    auto b = g->contentBounds();
    EXPECT_NEAR(b.xMin, 240, 1e-3);
    EXPECT_NEAR(b.yMin, 335, 1e-3);
    EXPECT_NEAR(b.width(), 20, 1e-3);
    EXPECT_NEAR(b.height(), 10, 1e-3);
    // No value, rather than a box of zero size, is what lets a parent leave this child out.
    EXPECT_FALSE(empty->childBoundsIn(engine::Affine{}).has_value());
}

class DisplayFiles : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the Harness that each test makes in its body, and the
    // folder is removed after that Harness has gone.
    enginetest::TempDir assets;
};

TEST_F(DisplayFiles, ImageSuffixFollowsPixelScaleAndFallsBack) {
    enginetest::writePng(assets.path / "images/logo.png", 30, 20);
    enginetest::writePng(assets.path / "images/logo@2x.png", 60, 40);
    struct Case {
        int w, h;
        int expectedPixelWidth;
    };
    // At scale 4 there is no @4x file: the @2x one serves.
    for (Case c : {Case{320, 480, 30}, Case{640, 960, 60}, Case{1280, 1920, 60}}) {
        Harness h({.width = c.w, .height = c.h, .assetDir = assets.path});
        auto img = h.display().newImage(nullptr, "images/logo.png");
        ASSERT_TRUE(img);
        // The width in pixels tells which file was loaded, since the size in points is the same
        // for both.
        EXPECT_EQ(img->texture()->pixelWidth, c.expectedPixelWidth);
        // Whatever file was used, the picture keeps its size in points.
        EXPECT_FLOAT_EQ(img->width(), 30);
        EXPECT_FLOAT_EQ(img->height(), 20);
    }
}

TEST_F(DisplayFiles, TextureCacheSharesAndFreesWithTheLastUser) {
    enginetest::writePng(assets.path / "images/a.png", 8, 8);
    Harness h({.assetDir = assets.path});
    auto& d = h.display();
    auto one = d.newImage(nullptr, "images/a.png");
    auto two = d.newImageRect(nullptr, "images/a.png", 40, 40);
    ASSERT_TRUE(one && two);
    // The size asked for belongs to the image object and not to the texture, so two sizes of one
    // file share a single texture.
    EXPECT_EQ(one->texture(), two->texture());
    EXPECT_EQ(d.textures().liveCount(), 1u);

    // Two owners have to let go before the object dies: the tree through removeSelf and this test
    // through its pointer. The texture goes only with the second image.
    one->removeSelf();
    one.reset();
    EXPECT_EQ(d.textures().liveCount(), 1u);
    two->removeSelf();
    two.reset();
    EXPECT_EQ(d.textures().liveCount(), 0u);

    // A missing picture gives nothing, and nothing is cached for it.
    EXPECT_EQ(d.newImage(nullptr, "images/none.png"), nullptr);
    EXPECT_EQ(d.textures().liveCount(), 0u);
}

TEST_F(DisplayFiles, APictureRewrittenDuringTheRunIsReadAgain) {
    auto file = assets.path / "avatar.png";
    enginetest::writePng(file, 10, 10);
    Harness h({.width = 320, .height = 480, .assetDir = assets.path});
    auto first = h.display().newImage(nullptr, file.string());
    ASSERT_TRUE(first);
    enginetest::writePng(file, 20, 10);
    // Two writes in quick succession can leave the same modification time where file times are
    // coarse. Moving it two seconds on makes the rewritten file differ from the first for certain.
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    auto second = h.display().newImage(nullptr, file.string());
    ASSERT_TRUE(second);
    // The image made earlier keeps the texture it was given; a reload serves new images and does
    // not alter those on screen.
    EXPECT_EQ(first->texture()->pixelWidth, 10);
    EXPECT_EQ(second->texture()->pixelWidth, 20);
}

TEST_F(DisplayFiles, SheetFramesAreInContentUnitsForEveryResolution) {
    // Needed first because an ofstream does not create folders, and the JSON is written before
    // writePng, which would make them.
    std::filesystem::create_directories(assets.path / "sprites");
    std::ofstream(assets.path / "sprites/test_sheet.json")
        << R"({"sheetContentWidth":64,"sheetContentHeight":32,"frames":[)"
           R"({"name":"left","x":0,"y":0,"width":32,"height":32},)"
           R"({"name":"right","x":32,"y":0,"width":32,"height":16}]})";
    enginetest::writePng(assets.path / "sprites/test_sheet.png", 64, 32);
    enginetest::writePng(assets.path / "sprites/test_sheet@2x.png", 128, 64);
    Harness h({.width = 640, .height = 960, .assetDir = assets.path});
    auto sheet = h.display().newImageSheet("sprites/test_sheet.png", "sprites/test_sheet.json");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frameIndex("right"), 2);
    // Frames count from 1, which leaves 0 free to mean that no frame has this name.
    EXPECT_EQ(sheet->frameIndex("missing"), 0);
    // The JSON is in points and the @2x sheet is twice as large, so the frame at x 32, 32 x 16
    // points, becomes x 64, 64 x 32 pixels.
    SDL_Rect px = sheet->pixelRect(2);
    EXPECT_EQ(px.x, 64);
    EXPECT_EQ(px.w, 64);
    EXPECT_EQ(px.h, 32);
    auto img = h.display().newImage(nullptr, sheet, 2);
    ASSERT_TRUE(img);
    EXPECT_FLOAT_EQ(img->width(), 32);
    EXPECT_FLOAT_EQ(img->height(), 16);
    // The sheet has two frames; an index past the last gives no image.
    EXPECT_EQ(h.display().newImage(nullptr, sheet, 3), nullptr);
    // The same files give the same sheet while it is in use.
    EXPECT_EQ(h.display().newImageSheet("sprites/test_sheet.png", "sprites/test_sheet.json"),
              sheet);
    EXPECT_EQ(h.display().newImageSheet("sprites/none.png", "sprites/none.json"), nullptr);
}

TEST_F(DisplayFiles, SavedGroupHasFullPixelResolution) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Harness h({.width = 320 * scale, .height = 480 * scale});
        auto g = h.display().newGroup();
        // Centred at (50, 50), it covers 0..100 across and 20..80 down, so at scale 2 the saved
        // group is 200 x 120 pixels.
        auto r = h.display().newRect(g.get(), 50, 50, 100, 60);
        r->setFillColor(1, 0, 0);
        auto file = assets.path / ("group" + std::to_string(scale) + ".png");
        ASSERT_TRUE(h.display().save(*g, file));
        auto info = enginetest::readPng(file, 10, 10);
        EXPECT_EQ(info.width, 100 * scale);
        EXPECT_EQ(info.height, 60 * scale);
        EXPECT_EQ(info.at.r, 255);
        EXPECT_EQ(info.at.a, 255);

        // A crop of the screen in points.
        auto crop = assets.path / ("crop" + std::to_string(scale) + ".png");
        // The four numbers are edges, not a corner and a size: left 0, top 20, right 40, bottom
        // 50, so 40 x 30 points. The crop starts at the rectangle's own corner and is red
        // throughout.
        ASSERT_TRUE(h.display().saveBounds({0, 20, 40, 50}, crop));
        auto c = enginetest::readPng(crop, 1, 1);
        EXPECT_EQ(c.width, 40 * scale);
        EXPECT_EQ(c.height, 30 * scale);
        EXPECT_EQ(c.at.r, 255);
    }
}

TEST_F(DisplayFiles, ARegionOfAGroupIsCutInItsOwnPoints) {
    // A 205 x 333 figure whose top-left corner is its origin, with a red face square inside.
    Harness h({.width = 640, .height = 960});
    auto figure = h.display().newGroup();
    figure->x = 40, figure->y = 60;
    auto body = h.display().newRect(figure.get(), 0, 0, 205, 333);
    body->anchorX = body->anchorY = 0;
    body->setFillColor(0, 0, 1);
    auto face = h.display().newRect(figure.get(), 10, 30, 186, 186);
    face->anchorX = face->anchorY = 0;
    face->setFillColor(1, 0, 0);
    auto hair = h.display().newRect(figure.get(), 100, -20, 30, 30);  // pokes out above the frame
    auto whole = assets.path / "avatar.png", cut = assets.path / "avatar_face.png";
    // The region is in the figure's own points, so its place at (40, 60) does not matter. The hair
    // reaches up to y -35, and an image fitted to the group's bounds would be taller than 333
    // points.
    ASSERT_TRUE(h.display().saveRegion(*figure, {0, 0, 205, 333}, whole));
    // Edges again: 196 - 10 = 186 points each way, 372 pixels at scale 2. The face fills the whole
    // cut, so its first pixels are red and not the body's blue.
    ASSERT_TRUE(h.display().saveRegion(*figure, {10, 30, 196, 216}, cut));
    auto w = enginetest::readPng(whole, 2, 2);
    EXPECT_EQ(w.width, 410);
    EXPECT_EQ(w.height, 666);
    EXPECT_EQ(w.at.b, 255);
    auto f = enginetest::readPng(cut, 2, 2);
    EXPECT_EQ(f.width, 372);
    EXPECT_EQ(f.height, 372);
    EXPECT_EQ(f.at.r, 255);
    EXPECT_EQ(f.at.b, 0);
}

TEST(Text, WrapsToItsWidthAndBreaksLongWords) {
    Harness h;
    auto t = h.display().newText(
        nullptr,
        {.text = "uno due tre quattro cinque sei sette otto", .width = 80, .fontSize = 14});
    const auto& lines = t->lines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    // Joining the lines with single spaces gives back the text only if wrapping drops the space at
    // each break and loses or repeats no word.
    for (const auto& l : lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, "uno due tre quattro cinque sei sette otto");
    // A text with a width reports that width, not the length of its longest line.
    EXPECT_FLOAT_EQ(t->width(), 80);

    t->setText("SUPERCALIFRAGILISTICHESPIRALIDOSO");
    EXPECT_GT(t->lines().size(), 1u);
    t->setText("a\nb");
    EXPECT_EQ(t->lines().size(), 2u);
    // The content is the text as it was set; wrapping affects lines() alone.
    EXPECT_EQ(t->textContent(), "a\nb");

    // Without a width a line is as long as it needs.
    auto one = h.display().newText(nullptr, {.text = "uno due tre quattro cinque", .fontSize = 14});
    EXPECT_EQ(one->lines().size(), 1u);
    EXPECT_GT(one->width(), 80);
}

TEST(Text, NamedFontsResolveThroughOneAliasTable) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Orbitron-Light", "Orbitron_400Regular.ttf"},
        {"Orbitron-Medium", "Orbitron_500Medium.ttf"},
        {"Orbitron-Bold", "Orbitron_700Bold.ttf"},
        {"Orbitron-Black", "Orbitron_900Black.ttf"},
        {engine::fonts::SYSTEM, "DejaVuSans.ttf"},
        {engine::fonts::SYSTEM_BOLD, "DejaVuSans-Bold.ttf"},
        {"HelveticaNeue-Light", "DejaVuSans-ExtraLight.ttf"},
        {"NoSuchFont", "DejaVuSans.ttf"},
    };
    Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // fileFor only maps a name to a file name, and an unknown name falls back to the regular
        // system font. Below, locate must find that file on disk.
        EXPECT_EQ(engine::FontLibrary::fileFor(c.name), c.file);
        // Every one of them is found on a set-up machine.
        EXPECT_EQ(h.display().fonts()->locate(c.name).filename(), c.file);
    }
}

TEST(Text, IsRasterisedAtThePixelScale) {
    // The same text is twice as many pixels at scale 2 and the same size in points.
    float widths[2], heights[2];
    int i = 0;
    for (int scale : {1, 2}) {
        Harness h({.width = 320 * scale, .height = 480 * scale});
        auto t = h.display().newText(nullptr,
                                     {.text = "PROSEGUI", .font = "Orbitron-Bold", .fontSize = 20});
        widths[i] = t->width(), heights[i] = t->height();
        ++i;
    }
    EXPECT_NEAR(widths[0], widths[1], 2);
    EXPECT_NEAR(heights[0], heights[1], 2);
    // Two widths of zero would also agree with each other, so this makes sure something was
    // measured.
    EXPECT_GT(widths[0], 60);
}
