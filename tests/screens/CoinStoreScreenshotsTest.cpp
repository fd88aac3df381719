// Pictures of the stores for people to look at, at the default window and on a tall phone,
// written to build/screenshots/: both stores over the house, the purchase sheet, the
// confirmation and the store that knows no pack.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "screens/StoreFixture.h"
#include "ui/common.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

// The name ends up both in the picture's file name and in the test's name, so it has to suit both.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape SHAPES[] = {{"640x960", 640, 960}, {"750x1334", 750, 1334}};
// GoogleTest finds this through the namespace of Shape; without it a parameter would be printed as
// raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class StoreScreenshots : public ::testing::TestWithParam<Shape> {
protected:
    // Built inside each test, because the window size comes from the test's parameter.
    struct House : StoreWorld {
        explicit House(const Shape& s) : StoreWorld(options(s)) {}
        // Static because its result is the argument for the base class, before the House itself
        // exists.
        static GameHarnessOptions options(const Shape& s) {
            GameHarnessOptions o;
            o.width = s.width, o.height = s.height;
            return o;
        }
    };
    // Waits for motion to end, then writes a file such as stores_coins_640x960.png. The size check
    // catches an almost empty file; the picture itself is not compared with anything.
    void shoot(GameHarness& g, const std::string& screen) {
        g.settle(1500);
        const char* build = std::getenv("QUIVERA_BUILD_DIR");
        fs::path dir = fs::path(build ? build : ".") / "screenshots";
        fs::create_directories(dir);
        fs::path file = dir / ("stores_" + screen + "_" + GetParam().name + ".png");
        ASSERT_TRUE(g.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
    }
};

TEST_P(StoreScreenshots, CoinStoreSheetConfirmationAndEnergyStore) {
    House h(GetParam());
    h.setWallet(200, 30);
    h.enterHouse();
    h.tapCentre(h.house()->topBar()->coinsButton.get());
    shoot(h.g, "coins");
    h.tapNamed("coinPack2");
    shoot(h.g, "purchase_sheet");
    h.tapNamed("sandboxBuy");
    shoot(h.g, "purchase_done");
    // Closes the confirmation first, so that the tap on the energy button reaches the house.
    h.scenes().hideOverlay();
    h.g.settle();
    h.tapCentre(h.house()->topBar()->energyButton.get());
    shoot(h.g, "energy");
}

TEST_P(StoreScreenshots, CoinStoreWithNoPackKnown) {
    House h(GetParam());
    h.enterHouse();
    // Goes in before the store is opened. This fake has been given no products to answer, so the
    // store opens knowing no pack.
    h.useFakeStore(true);
    h.tapCentre(h.house()->topBar()->coinsButton.get());
    shoot(h.g, "coins_empty");
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoreScreenshots, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quivera::testing
