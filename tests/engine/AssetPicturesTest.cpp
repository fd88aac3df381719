// Every loose picture the screens load is built: the images/ files, each avatar part the
// catalogue can put on a figure (on the shared 205 x 333 canvas), the underwear and the
// creator's 60 x 60 icons, each with its @2x and @4x versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace fs = std::filesystem;
using assettest::assetDir;
using assettest::pngSize;
using assettest::PngSize;

namespace {

// Checks the plain picture (at `size` when given) and its two larger versions.
void expectPicture(const std::string& rel, PngSize size = {}) {
    // Puts the path on each failure inside this helper, which is called from loops over many
    // names.
    SCOPED_TRACE(rel);
    const PngSize one = pngSize(assetDir() / (rel + ".png"));
    // A failed ASSERT returns from this helper alone, so the caller's loop goes on and reports the
    // other missing pictures too.
    ASSERT_GT(one.width, 0) << "missing or not a PNG: " << rel << ".png";
    // Without a given size, the plain picture's own size becomes the reference for the larger two.
    if (size.width > 0) {
        EXPECT_EQ(one, size);
    }
    // Exact multiples with no rounding: 205 x 333 needs 410 x 666 and 820 x 1332.
    EXPECT_EQ(pngSize(assetDir() / (rel + "@2x.png")), (PngSize{one.width * 2, one.height * 2}));
    EXPECT_EQ(pngSize(assetDir() / (rel + "@4x.png")), (PngSize{one.width * 4, one.height * 4}));
}

// Keeps the order given and doesn't need the numbers to be consecutive, which the sparse avatar
// parts rely on.
std::vector<std::string> numbered(const std::string& stem, std::vector<int> numbers) {
    std::vector<std::string> v;
    for (int n : numbers) v.push_back(stem + std::to_string(n));
    return v;
}

// Both ends are included, so range(1, 4) gives four numbers; a start above the end gives none.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(AssetPictures, EveryImageTheScreensLoadIsBuilt) {
    // Names without folder or extension: the loop adds images/ and expectPicture adds .png and the
    // scale suffixes.
    std::vector<std::string> names = {"logo",       "qv_applogo",  "loghi_credits", "spinner_hover",
                                      "vignette",   "bg_vittoria", "bg_sconfitta",  "catalog_bg",
                                      "generic_bg", "kaiten",      "card_back",     "card_front",
                                      "card_alter"};
    for (const auto& n : numbered("room_", range(1, 4))) names.push_back(n);
    for (const auto& n : numbered("room_scaled_", range(1, 4))) names.push_back(n);
    for (const auto& n : names) expectPicture("images/" + n);
    // The spinner turns one 110 x 110 frame.
    EXPECT_EQ(pngSize(assetDir() / "images" / "spinner_hover.png"), (PngSize{110, 110}));
}

TEST(AssetPictures, EveryAvatarPartOfTheCatalogueIsOnTheSharedCanvas) {
    struct Parts {
        const char* stem;
        std::vector<int> numbers;
    };
    // Parts with gaps in their numbering are spelled out, such as mouthback_ with 4, 5 and 9 to
    // 12. A new part has to be added here to be checked. The table names 88 parts, so 264 files at
    // three scales.
    const std::vector<Parts> parts = {
        {"body_", {1, 2}},
        {"bodyback_", {1}},
        {"head_", range(1, 7)},
        {"nose_", range(1, 6)},
        {"eyebrows_", range(1, 8)},
        {"top_", range(1, 5)},
        {"bottom_", range(1, 3)},
        {"mouth_", range(1, 12)},
        {"mouthback_", {4, 5, 9, 10, 11, 12}},
        {"eyes_", {1, 3, 4, 5, 7, 9}},
        {"eyesback_", range(1, 10)},
        {"hair_", range(1, 12)},
        {"hairback_", range(1, 5)},
        {"shoes_", {1, 2}},
        {"shoesback_", {1}},
        {"nude_", {1, 2}},
    };
    for (const auto& p : parts)
        for (const auto& n : numbered(p.stem, p.numbers))
            expectPicture("catalog/" + n, PngSize{205, 333});
}

TEST(AssetPictures, EveryCreatorIconIsThere) {
    // Icons are numbered from 1 without gaps, so a count is enough. The counts are separate from
    // the part numbers above: hair has 42 icons but 12 hair_ pictures. In all, 95 icons at three
    // scales.
    const std::vector<std::pair<const char*, int>> categories = {
        {"head", 7}, {"hair", 42}, {"eyes", 10},  {"eyebrows", 8}, {"mouth", 12},
        {"nose", 6}, {"top", 5},   {"bottom", 3}, {"shoes", 2}};
    for (const auto& [c, count] : categories)
        for (int i = 1; i <= count; ++i)
            expectPicture("catalog/icons/" + std::string(c) + "_" + std::to_string(i),
                          PngSize{60, 60});
}
