// Pictures that only hidden scenes hold let their pixels go at a scene change and are decoded
// again from their files before they are next drawn; a picture anything else on the stage
// holds stays. A font's glyph picture is decoded only once a text uses it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixtures.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/display/TextureCache.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;
using engine::testing::Harness;

namespace {

// Every pixel differs from its neighbours, so a picture read back wrongly shows.
SDL_Color patternAt(int x, int y) {
    return {Uint8(x * 7), Uint8(y * 11), Uint8((x * y) % 256), 255};
}

// A scene showing the pictures it is given down its left side, the first at the top left corner.
class Pictures : public engine::Scene {
public:
    explicit Pictures(std::vector<std::string> files) : m_files(std::move(files)) {}
    void create(const engine::Params&) override {
        float y = 0;
        for (const std::string& f : m_files) {
            auto image = app().display().newImage(&view(), f, 0, y);
            y += 100;
            image->anchorX = image->anchorY = 0;
            image->name = sceneName() + "." + f;
        }
    }

private:
    std::vector<std::string> m_files;
};

class RestingPictures : public ::testing::Test {
protected:
    RestingPictures() {
        enginetest::writePng(assets.path / "room.png", 40, 30, patternAt);
        enginetest::writePng(assets.path / "shared.png", 8, 8, 0, 200, 0);
        enginetest::writePng(assets.path / "game.png", 8, 8, 0, 0, 200);
        h = std::make_unique<Harness>(
            engine::testing::HarnessOptions{.width = 320, .height = 480, .assetDir = assets.path});
        auto add = [this](const char* name, std::vector<std::string> files) {
            h->scenes().registerScene(name, [files] { return std::make_unique<Pictures>(files); });
        };
        add("House", {"room.png", "shared.png"});
        add("Activities", {"shared.png"});
        add("Game", {"game.png"});
    }
    const engine::Texture& texture(const std::string& name) {
        return *static_cast<engine::Image*>(h->find(name))->texture();
    }
    void go(const char* scene) {
        h->scenes().gotoScene(scene, {.effect = engine::Effect::CrossFade, .time = 200});
        h->advance(250);
        h->display().draw(true);
    }
    void expectRoomOnScreen() {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const SDL_Color want = patternAt(x, y);
                const auto p = h->display().pixelOnScreen(x, y);
                ASSERT_TRUE(p);
                ASSERT_EQ((std::vector<int>{p->r, p->g, p->b}),
                          (std::vector<int>{want.r, want.g, want.b}))
                    << "at " << x << "," << y;
            }
    }

    enginetest::TempDir assets;
    std::unique_ptr<Harness> h;
};

}  // namespace

TEST_F(RestingPictures, AHiddenScenesOwnPicturesRestWhileAnotherChangeRunsAndComeBackWhole) {
    go("House");
    go("Activities");
    // The scene just left stays ready for a quick way back.
    EXPECT_FALSE(texture("House.room.png").isResting());

    go("Game");
    EXPECT_TRUE(texture("House.room.png").isResting());
    EXPECT_EQ(texture("House.room.png").sdl, nullptr);
    // Held by the scene leaving as well: it may show during the change.
    EXPECT_FALSE(texture("House.shared.png").isResting());

    go("House");
    EXPECT_FALSE(texture("House.room.png").isDecoding());
    expectRoomOnScreen();
}

TEST_F(RestingPictures, APictureAScreenOnTheStageAlsoHoldsNeverRests) {
    go("House");
    go("Activities");
    // The shared picture shows on the stage above the scenes too (a bar drawn over them).
    auto bar = h->display().newImage(nullptr, "shared.png", 0, 0);
    h->scenes().gotoScene("Game", {.effect = engine::Effect::CrossFade, .time = 200});
    EXPECT_TRUE(texture("House.room.png").isResting());
    EXPECT_FALSE(texture("House.shared.png").isResting());
    EXPECT_NE(bar->texture()->sdl, nullptr);
}

TEST_F(RestingPictures, PixelsDecodedForAPictureNotShownYetAreDroppedToo) {
    enginetest::writePng(assets.path / "popup.png", 8, 8, 200, 0, 0);
    go("House");
    // A popup the house made ready and has not shown.
    auto popup = h->display().newImage(&h->scenes().getScene("House")->view(), "popup.png");
    popup->isVisible = false;
    ASSERT_TRUE(popup->texture()->isDecoding());
    go("Activities");
    go("Game");
    EXPECT_TRUE(popup->texture()->isResting());
    go("House");
    popup->isVisible = true;
    h->display().draw(true);
    EXPECT_NE(popup->texture()->sdl, nullptr);
}

TEST_F(RestingPictures, APreparedSceneIsDecodingBeforeTheChangeToItStarts) {
    go("House");
    go("Activities");
    go("Game");
    const engine::Texture& room = texture("House.room.png");
    ASSERT_TRUE(room.isResting());
    h->scenes().prepare("House");
    EXPECT_FALSE(room.isResting());
    EXPECT_TRUE(room.isDecoding());  // handed to the workers, not yet a texture
    // The frames that follow make its texture once the workers are done, before the change.
    for (int i = 0; i < 400 && !room.sdl; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h->advance(17);
    }
    EXPECT_NE(room.sdl, nullptr);
    EXPECT_EQ(h->scenes().currentSceneName(), "Game");
    go("House");
    expectRoomOnScreen();
}

TEST_F(RestingPictures, AFileRewrittenWhileItsPictureRestsStillFillsThePicturesSize) {
    go("House");
    go("Activities");
    go("Game");
    ASSERT_TRUE(texture("House.room.png").isResting());
    // The player's avatar is saved again at another size while the house is hidden.
    enginetest::writePng(assets.path / "room.png", 20, 15, 250, 0, 0);
    go("House");
    const engine::Texture& room = texture("House.room.png");
    int w = 0, hh = 0;
    ASSERT_EQ(SDL_QueryTexture(room.sdl, nullptr, nullptr, &w, &hh), 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(hh, 30);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{20, 15}}) {
        const auto p = h->display().pixelOnScreen(x, y);
        ASSERT_TRUE(p);
        EXPECT_GT(p->r, 240) << x << "," << y;
        EXPECT_LT(p->g, 10) << x << "," << y;
    }
}

TEST_F(RestingPictures, AFileGoneWhileItsPictureRestsIsReportedAndDrawsNothing) {
    go("House");
    go("Activities");
    go("Game");
    ASSERT_TRUE(texture("House.room.png").isResting());
    fs::remove(assets.path / "room.png");
    go("House");
    EXPECT_EQ(texture("House.room.png").sdl, nullptr);
    const auto& unreadable = h->display().textures().unreadable();
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].find("room.png"), std::string::npos);
}

TEST_F(RestingPictures, APictureLoadedForLaterIsDecodedOnlyOnceAnImageTakesIt) {
    engine::TextureCache& cache = h->display().textures();
    engine::TexturePtr later = cache.loadWhenUsed("room.png");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->pixelWidth, 40);  // its size is known at once
    EXPECT_TRUE(later->isResting());
    EXPECT_EQ(cache.loadWhenUsed("room.png"), later);
    EXPECT_TRUE(later->isResting()) << "asking again decodes nothing";

    auto image = h->display().newImage(nullptr, "room.png", 0, 0);
    EXPECT_EQ(image->texture(), later);
    EXPECT_FALSE(later->isResting());
    image->anchorX = image->anchorY = 0;
    h->display().draw(true);
    expectRoomOnScreen();
}

// Workers decode pictures ahead of their first draw only up to a few megabytes of pixels: a
// screen that loads many at once (the house on arrival) must not hold them all twice, decoded
// and uploaded, at the moment it first draws. The rest wait, and each is there when drawn.
TEST(DecodingAhead, StopsAtAFewMegabytesOfPixelsWaitingAndGoesOnAsTheyAreDrawn) {
    enginetest::TempDir dir;
    constexpr int PICTURES = 16;  // a megabyte each, decoded
    for (int i = 0; i < PICTURES; ++i)
        enginetest::writePng(dir.path / ("p" + std::to_string(i) + ".png"), 512, 512,
                             [i](int x, int y) { return patternAt(x + i, y); });
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    // Given time, the workers stop (nothing more for a tenth of a second): 6 MB decoded or being
    // decoded once a frame was shown, however many workers there are; for the first frame, all
    // sixteen.
    struct Case {
        const char* what;
        bool frameShown;
        int least, most;
    };
    const Case cases[] = {
        {"for the first frame", false, PICTURES, PICTURES},
        {"once a frame was shown", true, 1, 6},
    };
    for (const Case& k : cases) {
        auto alive = std::make_shared<int>(0);
        engine::TextureCache cache(renderer, alive, dir.path);
        if (k.frameShown) cache.firstFrameShown();
        std::vector<engine::TexturePtr> pictures;
        for (int i = 0; i < PICTURES; ++i)
            pictures.push_back(cache.load("p" + std::to_string(i) + ".png"));
        auto decoded = [&] {
            int n = 0;
            for (const auto& p : pictures) n += p->isDecoded();
            return n;
        };
        int ahead = 0;
        for (int still = 0, waited = 0; still < 10 && waited < 300; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int now = decoded();
            still = now == ahead && now > 0 ? still + 1 : 0;
            ahead = now;
        }
        EXPECT_GE(ahead, k.least) << k.what;
        EXPECT_LE(ahead, k.most) << k.what;
        for (const auto& p : pictures) EXPECT_TRUE(p->ready()) << k.what;
        pictures.clear();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
