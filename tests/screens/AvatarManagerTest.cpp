// The avatar on screen: layers follow the model, pictures are saved at full pixel size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <random>

#include "catalog/AvatarCatalog.h"
#include "catalog/AvatarFigure.h"
#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/TextureCache.h"
#include "managers/AvatarManager.h"
#include "utilities/utils.h"

namespace fs = std::filesystem;
using namespace quivera;

namespace {

// The random suffix gives each call a folder of its own, so two runs at once do not write over
// each other's pictures. The caller removes the folder.
fs::path tempDir(const std::string& tag) {
    auto d = fs::temp_directory_path() /
             ("quivera-avatar-" + tag + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(d);
    return d;
}

// Every part as a plain 205 x 333 picture, so the test does not depend on the art.
void writeFixtureParts(const fs::path& assets) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 205, 333, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    for (const auto& file : AvatarCatalog::allPartImages()) {
        // Part names can carry subfolders, and IMG_SavePNG does not create them.
        fs::create_directories((assets / file).parent_path());
        IMG_SavePNG(s, (assets / file).c_str());
    }
    SDL_FreeSurface(s);
}

// The parts are written once for the whole suite, while each test builds its own display,
// documents folder and manager by calling make() with the window size it needs.
class AvatarManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads the driver hint while video starts, so it has to be set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        s_assets = tempDir("assets");
        writeFixtureParts(s_assets);
    }
    static void TearDownTestSuite() { fs::remove_all(s_assets); }

    // The display comes first because the manager is built on a reference to it. A test that calls
    // this twice runs TearDown() in between, so that no manager is left on a replaced display.
    void make(int windowWidth, int windowHeight) {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = windowWidth;
        options.height = windowHeight;
        options.assetDir = s_assets;
        m_display = std::make_unique<engine::Display>(options);
        m_docs = tempDir("docs");
        m_avatars = std::make_unique<AvatarManager>(*m_display, m_random, m_docs);
    }
    void TearDown() override {
        // The manager goes before the display it was given by reference.
        m_avatars.reset();
        m_display.reset();
        fs::remove_all(m_docs);
    }
    static std::pair<int, int> pngSize(const fs::path& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        // An unreadable file gives 0 x 0, which fails the size comparison instead of crashing the
        // test.
        if (!s) return {0, 0};
        std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }

    // Shared by every test of the suite, so a test that changes a part has to write the plain ones
    // back.
    static inline fs::path s_assets;
    // A fixed seed on a fresh fixture object starts each test from the same random sequence.
    engine::Random m_random{5};
    std::unique_ptr<engine::Display> m_display;
    fs::path m_docs;
    std::unique_ptr<AvatarManager> m_avatars;
};

TEST_F(AvatarManagerTest, SavedPicturesHaveFullPixelSizeAtEachScale) {
    struct Case {
        // The 640 x 960 window doubles the pixels: the figure is expected at 410 x 666 and the
        // face at 372 x 372.
        int w, h, scale;
    } cases[] = {{320, 480, 1}, {640, 960, 2}};
    for (const auto& k : cases) {
        make(k.w, k.h);
        auto avatar = m_avatars->createAvatar("Aldo", "M");
        avatar->xScale = avatar->yScale = 0.76f;  // as the house shows it: the file is still whole
        ASSERT_TRUE(avatar->save(false));
        EXPECT_EQ(pngSize(m_docs / "Aldo.png"), std::make_pair(205 * k.scale, 333 * k.scale));
        EXPECT_EQ(pngSize(m_docs / "Aldo_face.png"), std::make_pair(186 * k.scale, 186 * k.scale));
        // Saving at full size must not leave its own scale on the avatar.
        EXPECT_FLOAT_EQ(avatar->xScale, 0.76f);
        // Removes this scale's documents folder before make() overwrites m_docs. The framework
        // calls TearDown() again at the end, where empty pointers and a missing folder do no harm.
        TearDown();
    }
}

// Parts that differ: the lowest layer is a map of its own pixels (red = x, green = y), and each
// layer above covers the left half from a row 12 points lower than the one below it. The saved
// figure then shows every layer's band in layer order, and the face must be the map's square
// from (10, 30).
TEST_F(AvatarManagerTest, TheSavedFigureStacksItsLayersInOrderAndTheFaceIsItsSquare) {
    make(320, 480);  // one pixel a point
    AvatarFigure figure = AvatarFigure::create(m_random, std::string("Aldo"), "M");
    // White tints leave the parts' own colours alone, so the saved pixels can be compared exactly.
    for (const std::string& category : AvatarFigure::categoriesOrder())
        figure.tint(category, {1, 1, 1});
    std::vector<std::string> files;  // the layers shown, bottom first
    // The expected order is spelled out here and not asked of the avatar, so a change to the
    // avatar's stacking has to be repeated in this list.
    const char* const layers[] = {"hairback",  "bodyback", "body",      "bottom",   "bottomback",
                                  "topback",   "top",      "shoesback", "shoes",    "head",
                                  "mouthback", "mouth",    "nose",      "eyesback", "eyes",
                                  "eyebrows",  "hair"};
    // Layers without a picture are skipped, so k below counts the layers shown and not the entries
    // of the list.
    for (const std::string layer : layers)
        if (!figure.layerImage(layer).empty()) files.push_back(figure.layerImage(layer));
    ASSERT_GE(files.size(), 6u);
    // The list above has no underwear layer, so the figure must not show one over the bands.
    ASSERT_FALSE(figure.showsLowerUnderwear());
    // Even with all 17 layers the last band starts at row 16 * 12 = 192 and fits the 333 rows. The
    // colours stay in a byte too: for k = 16 they are 216, 56 and 47.
    constexpr int BAND = 12;
    auto colourOf = [](size_t k) {
        return std::array<Uint8, 3>{Uint8(40 + 11 * k), Uint8(200 - 9 * k), Uint8(255 - 13 * k)};
    };
    for (size_t k = 0; k < files.size(); ++k) {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 205, 333, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(p->pixels);
        for (int y = 0; y < 333; ++y)
            for (int x = 0; x < 205; ++x) {
                // The pitch is in bytes, and four bytes make one pixel.
                Uint32& at = px[y * (p->pitch / 4) + x];
                if (k == 0) {
                    at = SDL_MapRGBA(p->format, Uint8(x), Uint8(y % 256), 7, 255);
                } else if (x < 100 && y >= int(k) * BAND) {
                    // Layer k fills everything from row 12k down, and the next layer hides it from
                    // row 12(k + 1). Layer 3 therefore stays visible only in rows 36 to 47.
                    const auto c = colourOf(k);
                    at = SDL_MapRGBA(p->format, c[0], c[1], c[2], 255);
                } else {
                    at = SDL_MapRGBA(p->format, 0, 0, 0, 0);
                }
            }
        // Replaces the shared part before the avatar is built, so the avatar cannot have loaded
        // the plain one.
        IMG_SavePNG(p, (s_assets / files[k]).c_str());
        SDL_FreeSurface(p);
    }
    auto avatar = std::make_shared<Avatar>(*m_display, figure, m_docs);
    ASSERT_TRUE(avatar->save(false));

    auto rgbAt = [](SDL_Surface* s, int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b,
                    &a);
        return std::array<Uint8, 3>{r, g, b};
    };
    SDL_Surface* loaded = IMG_Load((m_docs / "Aldo.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded picture may have another pixel layout, and rgbAt reads 32-bit pixels.
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (size_t k = 1; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        // Samples the middle of each band, row 18 for k = 1. If two neighbours were swapped, the
        // lower one's band would show the wrong colour.
        EXPECT_EQ(rgbAt(whole, 50, int(k) * BAND + BAND / 2), colourOf(k));
    }
    EXPECT_EQ(rgbAt(whole, 50, BAND / 2), (std::array<Uint8, 3>{50, BAND / 2, 7}));
    SDL_FreeSurface(whole);

    loaded = IMG_Load((m_docs / "Aldo_face.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* face = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // All three points lie right of the bands, where the map shows through. Face point (140, 70)
    // is figure point (150, 100), so its colour must be (150, 100, 7); (185, 185) is the last
    // pixel of the square.
    for (auto [fx, fy] : {std::pair{95, 0}, {140, 70}, {185, 185}})
        EXPECT_EQ(rgbAt(face, fx, fy),
                  (std::array<Uint8, 3>{Uint8(10 + fx), Uint8((30 + fy) % 256), 7}))
            << fx << "," << fy;
    SDL_FreeSurface(face);
    avatar.reset();
    writeFixtureParts(s_assets);  // the plain parts again for the other tests
}

// Briefs painted over a hoodie or a dress: the underwear lies on the skin, under every garment.
TEST_F(AvatarManagerTest, TheUnderwearLiesAboveTheBodyAndUnderEveryGarment) {
    make(320, 480);
    auto avatar = m_avatars->createAvatar(std::nullopt, "F");
    std::map<std::string, int> at;
    // Children count from 1, and a higher index is drawn over a lower one.
    for (int i = 1; i <= avatar->numChildren(); ++i) at[avatar->child(i)->name] = i;
    ASSERT_TRUE(at.count("nude"));
    for (const char* under : {"bodyback", "body"}) EXPECT_LT(at[under], at["nude"]) << under;
    // A name that is not among the children reads as 0 and fails here, so each garment layer must
    // have its child.
    for (const char* over : {"bottom", "bottomback", "topback", "top", "shoesback", "shoes"})
        EXPECT_GT(at[over], at["nude"]) << over;
}

TEST_F(AvatarManagerTest, ThePlayersPicturesAreAlwaysCalledAvatar) {
    make(320, 480);
    auto avatar = m_avatars->createAvatar("Giulia", "F");
    // The flag selects the fixed file name; with false the figure's own name is used, as in the
    // tests above.
    ASSERT_TRUE(avatar->save(true));
    EXPECT_TRUE(fs::exists(m_docs / "avatar.png"));
    EXPECT_TRUE(fs::exists(m_docs / "avatar_face.png"));
    EXPECT_FALSE(fs::exists(m_docs / "Giulia.png"));
}

TEST_F(AvatarManagerTest, LayersFollowTheModelAndReleaseRemovedPictures) {
    make(320, 480);
    auto avatar = m_avatars->createAvatar(std::nullopt, "F");
    EXPECT_TRUE(avatar->showsLowerUnderwear());
    EXPECT_TRUE(avatar->showsUpperUnderwear());
    EXPECT_EQ(avatar->layerImage("top"), nullptr);
    avatar->addItem("top", 1);
    ASSERT_NE(avatar->layerImage("top"), nullptr);
    auto red = utils::convertHexToRGB("#ff6a6a");
    // Green is compared because the red byte, ff, is the same as in untinted white. The green byte
    // 6a is 106 of 255, about 0.42, so a missing tint would show.
    EXPECT_FLOAT_EQ(avatar->layerImage("top")->fillColor.g, float(red[1]));
    EXPECT_FALSE(avatar->showsUpperUnderwear());
    int withTop = avatar->loadedImages();
    size_t textures = m_display->textures().liveCount();
    avatar->removeItem("top");
    // The upper underwear comes back in the same step, and the net change must still be one
    // picture less.
    EXPECT_EQ(avatar->loadedImages(), withTop - 1);
    EXPECT_EQ(m_display->textures().liveCount(), textures - 1)
        << "the top's picture is freed at once";
    EXPECT_TRUE(avatar->showsUpperUnderwear());

    avatar->tint("eyes", {0, 0, 1});
    ASSERT_NE(avatar->layerImage("eyesback"), nullptr);
    // Only the front eye layer takes the tint; the layer behind it stays white.
    EXPECT_EQ(avatar->layerImage("eyesback")->fillColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(avatar->layerImage("eyes")->fillColor, (engine::Color{0, 0, 1, 1}));
}

TEST_F(AvatarManagerTest, BuildingATeamOneAtATimeHoldsOneFigure) {
    make(320, 480);
    // Taken before any avatar exists. Each avatar goes out of scope at the end of its round, so a
    // count above this means that the manager or save() kept a picture.
    size_t baseline = m_display->textures().liveCount();
    for (const char* name : {"Aldo", "Lapo", "Rocco"}) {
        auto a = m_avatars->createAvatar(std::string(name), "M");
        ASSERT_TRUE(a->save(false));
    }
    EXPECT_EQ(m_display->textures().liveCount(), baseline);
}

}  // namespace
