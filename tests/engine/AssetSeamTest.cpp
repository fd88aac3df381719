// Frames drawn stretched or between pixels sample a little beyond their edge; the sheet builder
// repeats each frame's outermost pixels into the gap around it so no light seam shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"

namespace {

// Compares the pixels just above and just left of each frame with the frame's own first row and
// column, on the @2x image of seven sheets. Frame rectangles come from the sheet's JSON, and
// pixel() reads four bytes as one value, which is why the test converts each image to RGBA32
// first.
uint32_t pixel(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

TEST(AssetSeams, EveryFrameIsBorderedByItsOwnEdgePixels) {
    const auto dir = assettest::assetDir() / "sprites";
    int checked = 0;
    for (const char* sheet :
         {"popups_sheet", "gui_sheet", "tutorial_house1_sheet", "tutorial_house3_sheet",
          "tutorial_creator_sheet", "tutorial_activities_sheet", "helppanel_sheet"}) {
        std::ifstream in(dir / (std::string(sheet) + ".json"));
        ASSERT_TRUE(in) << sheet;
        auto data = nlohmann::json::parse(in);
        SDL_Surface* loaded = IMG_Load((dir / (std::string(sheet) + "@2x.png")).c_str());
        ASSERT_NE(loaded, nullptr) << sheet;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (const auto& f : data["frames"]) {
            // The JSON counts in 1x units, so a frame at x 10 starts at pixel 20 here.
            const int x = f["x"].get<int>() * 2, y = f["y"].get<int>() * 2;
            const int w = f["width"].get<int>() * 2, h = f["height"].get<int>() * 2;
            if (f["name"] == "blank") continue;
            // A frame at the sheet's top has no row above it to compare; the left side is guarded
            // the same way.
            if (y >= 1) {
                for (int col = x; col < x + w; ++col)
                    ASSERT_EQ(pixel(s, col, y - 1), pixel(s, col, y)) << sheet << " " << f["name"];
                ++checked;
            }
            if (x >= 1) {
                for (int row = y; row < y + h; ++row)
                    ASSERT_EQ(pixel(s, x - 1, row), pixel(s, x, row)) << sheet << " " << f["name"];
            }
        }
        SDL_FreeSurface(s);
    }
    // Counts frames whose top border was compared, so sheets with hardly any frames can't pass
    // unnoticed.
    EXPECT_GT(checked, 20);
}

}  // namespace
