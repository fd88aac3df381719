// The sheet packer: every frame placed inside the sheet with its padding kept, or a failure that
// names the frame that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/sheetbuild/Packer.h"
#include "engine/display/OpaqueBox.h"

using sheetbuild::pack;
using sheetbuild::PackError;
using sheetbuild::PackItem;

namespace {

// Gap between two rectangles along the axis where they are apart; negative when they overlap.
int gap(const PackItem& a, const sheetbuild::Placement& pa, const PackItem& b,
        const sheetbuild::Placement& pb) {
    // One of the two differences is the distance from the end of the nearer rectangle to the start
    // of the other. With a at x 0 and width 8, and b at x 10, the first gives 2 and the second is
    // negative.
    const int gx = std::max(pb.x - (pa.x + a.width), pa.x - (pb.x + b.width));
    const int gy = std::max(pb.y - (pa.y + a.height), pa.y - (pb.y + b.height));
    // Being apart on one axis is enough: frames side by side overlap vertically, so the larger
    // value is the real gap.
    return std::max(gx, gy);
}

}  // namespace

TEST(AssetPacker, PlacesEveryFrameInsideTheSheetWithPaddingBetweenThem) {
    std::vector<PackItem> items;
    // Sizes come from the index, so each run packs the same 30 frames, with widths from 8 to 30
    // and heights from 6 to 22.
    for (int i = 0; i < 30; ++i)
        items.push_back({"f" + std::to_string(i), 8 + (i * 7) % 23, 6 + (i * 5) % 17});
    const auto at = pack(items, 128, 128, 2);
    // Placements are matched to items by index, so the counts must agree before the loop.
    ASSERT_EQ(at.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_GE(at[i].x, 0);
        EXPECT_GE(at[i].y, 0);
        EXPECT_LE(at[i].x + items[i].width, 128) << items[i].name;
        EXPECT_LE(at[i].y + items[i].height, 128) << items[i].name;
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_GE(gap(items[i], at[i], items[j], at[j]), 2)
                << items[i].name << " and " << items[j].name;
    }
}

TEST(AssetPacker, FramesMayReachTheFarEdgesOfTheSheet) {
    // Four quarters tile the sheet exactly once the padding is spent between them.
    const std::vector<PackItem> items = {
        {"a", 31, 31}, {"b", 31, 31}, {"c", 31, 31}, {"d", 31, 31}};
    const auto at = pack(items, 64, 64, 2);
    // The far edges reach 64 only if no padding is charged beyond the last frame: 31 + 2 + 31 is
    // 64, while padding after each frame would need 66.
    int right = 0, bottom = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        right = std::max(right, at[i].x + 31);
        bottom = std::max(bottom, at[i].y + 31);
    }
    EXPECT_EQ(right, 64);
    EXPECT_EQ(bottom, 64);
}

TEST(AssetPacker, FailsNamingTheFrameThatDoesNotFit) {
    struct Case {
        const char* what;
        std::vector<PackItem> items;
        int w, h;
        const char* culprit;
    };
    // All cases use a padding of 2. The halves would fit a width of 16 exactly, but need 8 + 2 + 8
    // = 18; either one may be blamed, so no culprit is given. The last case has plenty of room and
    // must fail for its zero width alone.
    const std::vector<Case> cases = {
        {"no room left beside the big one", {{"big", 12, 12}, {"tiny", 3, 3}}, 14, 14, "tiny"},
        {"padding makes two halves too wide", {{"left", 8, 4}, {"right", 8, 4}}, 16, 4, nullptr},
        {"wider than the sheet", {{"ok", 4, 4}, {"banner", 40, 4}}, 32, 32, "banner"},
        {"empty size", {{"ok", 4, 4}, {"nothing", 0, 4}}, 32, 32, "nothing"},
    };
    for (const auto& c : cases) {
        try {
            pack(c.items, c.w, c.h, 2);
            ADD_FAILURE() << c.what << ": packed although it cannot fit";
        } catch (const PackError& e) {
            const std::string msg = e.what();
            // The message has to quote the same name that frame() returns, whichever frame that
            // is.
            EXPECT_NE(msg.find("\"" + e.frame() + "\""), std::string::npos)
                << c.what << ": " << msg;
            if (c.culprit) {
                EXPECT_EQ(e.frame(), c.culprit) << c.what;
            }
        }
    }
}

namespace {
// The area of the largest all-opaque rectangle, tried one by one.
int largestByHand(const std::vector<std::string>& g) {
    // Slow but independent of largestBox, so the two can check each other. It needs at least one
    // row and rows of equal length; a grid without opaque pixels gives 0.
    const int h = int(g.size()), w = int(g[0].size());
    int best = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0)
            for (int y1 = y0 + 1; y1 <= h; ++y1)
                for (int x1 = x0 + 1; x1 <= w; ++x1) {
                    // Also used as a loop condition, so the scan stops at the first clear pixel.
                    // y1 and x1 are exclusive, which makes the area a plain product of
                    // differences.
                    bool all = true;
                    for (int y = y0; y < y1 && all; ++y)
                        for (int x = x0; x < x1 && all; ++x) all = g[y][x] == '#';
                    if (all) best = std::max(best, (x1 - x0) * (y1 - y0));
                }
    return best;
}
}  // namespace

TEST(AssetOpaqueBox, IsTheLargestRectangleOfOpaquePixels) {
    // In the button grid the best box is the six middle columns of the last three rows, area 18,
    // beating the two full rows above the bottom one with 16.
    const std::vector<std::vector<std::string>> grids = {
        {"....", "....", "...."},
        {"####", "####", "####"},
        // A button with rounded corners and a clear notch on its middle row.
        {".######.", "########", "###..###", "########", "########", ".######."},
        // A frame's border: the tallest column beats the widest row.
        {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
    };
    auto check = [](const std::vector<std::string>& g) {
        const int h = int(g.size()), w = int(g[0].size());
        const auto b = engine::largestBox(w, h, [&](int x, int y) { return g[y][x] == '#'; });
        // Areas are compared and not positions, since several boxes can tie for the largest. The
        // loops below then prove that the box holds opaque pixels alone; for an empty box they
        // don't run.
        EXPECT_EQ(b.w * b.h, largestByHand(g)) << ::testing::PrintToString(g);
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                ASSERT_EQ(g[y][x], '#') << ::testing::PrintToString(g) << " at " << x << "," << y;
    };
    for (const auto& g : grids) check(g);
    // A fixed seed gives the same grids on each run, so a failure can be repeated.
    unsigned seed = 7;
    for (int n = 0; n < 200; ++n) {
        // Heights run from 1 to 7 and widths from 1 to 9. As 7 and 9 share no factor, the 200
        // rounds go through all 63 combinations.
        std::vector<std::string> g(1 + n % 7, std::string(1 + n % 9, '.'));
        // About three pixels in four become opaque. The shift takes higher bits of the generator,
        // because its low bits repeat in short cycles; the unsigned arithmetic wraps by
        // definition.
        for (auto& row : g)
            for (char& c : row) c = ((seed = seed * 1103515245u + 12345u) >> 16) % 4 ? '#' : '.';
        check(g);
    }
}
