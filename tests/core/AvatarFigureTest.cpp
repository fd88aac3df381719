/*
 * Checks the fixed avatar data first, the catalogue of items and images and the colour palettes,
 * and then the figures built on it. AvatarFigure::create without a name gives a basic, incomplete
 * figure that the tests dress and tint by hand; with a name it gives a complete random one. Tests
 * that draw seed their own engine::Random, so a failure repeats with the same draws. Palette
 * colours are hex strings that pass through utils::convertHexToRGB before they are compared with
 * tints, so equal strings give exactly equal fractions.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalog/AvatarCatalog.h"
#include "catalog/AvatarFigure.h"
#include "catalog/AvatarPalettes.h"
#include "engine/core/Random.h"
#include "utilities/utils.h"

using namespace quivera;

TEST(AvatarCatalog, HoldsNinetySevenItemsWithTheirImages) {
    EXPECT_EQ(AvatarCatalog::totalItems(), 97);
    EXPECT_EQ(AvatarCatalog::items("hair").size(), 42u);
    EXPECT_EQ(AvatarCatalog::allIcons().size(), 95u);
    // An item's index is not its image number: hair 30 is drawn with front image 10 and back image
    // 3, and eyes 10 with front 5 and back 10. Code that builds a file name from the index would
    // show the wrong picture.
    const AvatarItem* hair30 = AvatarCatalog::item("hair", 30);
    ASSERT_NE(hair30, nullptr);
    EXPECT_EQ(hair30->front, 10);
    EXPECT_EQ(hair30->back, 3);
    EXPECT_EQ(AvatarCatalog::backImage("hair", 3), "catalog/hairback_3.png");
    EXPECT_EQ(AvatarCatalog::frontImage("hair", 10), "catalog/hair_10.png");
    EXPECT_EQ(AvatarCatalog::item("eyes", 10)->front, 5);
    EXPECT_EQ(AvatarCatalog::item("eyes", 10)->back, 10);
    EXPECT_EQ(AvatarCatalog::item("nose", 7), nullptr);
    auto parts = AvatarCatalog::allPartImages();
    std::set<std::string> set(parts.begin(), parts.end());
    EXPECT_TRUE(set.count("catalog/eyesback_6.png"));
    EXPECT_TRUE(set.count("catalog/nude_2.png"));
    // Back images carry "back" before the underscore, as in hairback_3.png, so the other word
    // order must not appear among the parts.
    EXPECT_FALSE(set.count("catalog/hair_3back.png"));
}

TEST(AvatarPalettes, SizesDefaultsAndCategories) {
    struct Case {
        const char* name;
        size_t size;
        const char* first;
    } cases[] = {{"skin", 10, "#f0d5be"},
                 {"mouth", 32, "#f7785e"},
                 {"eyes", 33, "#b57734"},
                 {"hair", 36, "#bd9370"},
                 {"general", 81, "#ff6a6a"}};
    for (const auto& k : cases) {
        EXPECT_EQ(AvatarPalettes::palette(k.name).size(), k.size) << k.name;
        EXPECT_EQ(AvatarPalettes::palette(k.name).front(), k.first);
        // Every entry has to parse as "#RRGGBB", since convertHexToRGB throws ColourError on any
        // other form.
        for (const auto& colour : AvatarPalettes::palette(k.name))
            EXPECT_NO_THROW(utils::convertHexToRGB(colour)) << colour;
    }
    EXPECT_EQ(AvatarPalettes::paletteOf("eyebrows"), "hair");
    EXPECT_EQ(AvatarPalettes::paletteOf("nose"), "");
}

TEST(AvatarFigure, RandomItemsRespectTheGender) {
    engine::Random random(9);
    std::set<int> eyesM, hairM, bodyF;
    // With 2000 draws for each category, an allowed item that never turns up is practically ruled
    // out, so the sets can be compared with the full list of allowed items and not just searched
    // for forbidden ones.
    for (int i = 0; i < 2000; ++i) {
        eyesM.insert(AvatarFigure::getRandomItem(random, "eyes", "M"));
        hairM.insert(AvatarFigure::getRandomItem(random, "hair", "M"));
        bodyF.insert(AvatarFigure::getRandomItem(random, "body", "F"));
    }
    EXPECT_EQ(eyesM, (std::set<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(hairM.size(), 9u);
    // The set is ordered, so rbegin is the highest index drawn. Nine different values with 9 as
    // the highest leave no room for the other hair items, of which the catalogue has 42 in all.
    EXPECT_EQ(*hairM.rbegin(), 9);
    EXPECT_EQ(bodyF, (std::set<int>{2}));
    // No body matches gender "X"; the result is then 0.
    EXPECT_EQ(AvatarFigure::getRandomItem(random, "body", "X"), 0) << "never loops for ever";
}

TEST(AvatarFigure, BasicFiguresAndTheUnderwearRule) {
    engine::Random random(1);
    auto male = AvatarFigure::create(random, std::nullopt, "M");
    EXPECT_TRUE(male.showsLowerUnderwear());
    EXPECT_FALSE(male.showsUpperUnderwear());
    EXPECT_FALSE(male.isComplete());
    EXPECT_EQ(male.itemOf("eyes"), 2);
    // Item 2 of the eyes has front image 3 but back image 2, so the two layers of one item differ
    // in number.
    EXPECT_EQ(male.layerImage("eyes"), "catalog/eyes_3.png");
    EXPECT_EQ(male.layerImage("eyesback"), "catalog/eyesback_2.png");

    auto female = AvatarFigure::create(random, std::nullopt, "F");
    EXPECT_TRUE(female.showsLowerUnderwear());
    EXPECT_TRUE(female.showsUpperUnderwear());
    EXPECT_EQ(female.layerImage("hairback"), "catalog/hairback_1.png");
    // The top hides only the upper underwear and the bottom only the lower. This figure counts as
    // complete once shoes join them, and removing the top undoes both the cover and the
    // completeness.
    female.addItem("top", 2);
    EXPECT_FALSE(female.showsUpperUnderwear());
    EXPECT_TRUE(female.showsLowerUnderwear());
    female.addItem("bottom", 1);
    EXPECT_FALSE(female.showsLowerUnderwear());
    EXPECT_FALSE(female.isComplete());
    female.addItem("shoes", 1);
    EXPECT_TRUE(female.isComplete());
    female.removeItem("top");
    EXPECT_TRUE(female.showsUpperUnderwear());
    EXPECT_TRUE(female.layerImage("top").empty());
    EXPECT_FALSE(female.isComplete());
}

TEST(AvatarFigure, TintsPropagateFromSkinAndHair) {
    engine::Random random(1);
    auto f = AvatarFigure::create(random, std::nullopt, "F");
    Colour skin{0.5, 0.4, 0.3}, hair{0.1, 0.2, 0.3}, eyes{0.9, 0.9, 0.1};
    // A tint on the head spreads to body, nose and mouth, and a tint on the hair to the eyebrows.
    // Back layers follow their category for body and hair, but those of mouth and eyes have no
    // tint.
    f.tint("head", skin);
    for (const char* c : {"head", "body", "nose", "mouth"}) EXPECT_EQ(f.tints().at(c), skin) << c;
    EXPECT_EQ(f.layerTint("bodyback"), skin);
    EXPECT_EQ(f.layerTint("mouthback"), std::nullopt) << "back layers of the mouth stay as drawn";
    f.tint("hair", hair);
    EXPECT_EQ(f.tints().at("eyebrows"), hair);
    EXPECT_EQ(f.layerTint("hairback"), hair);
    f.tint("eyes", eyes);
    EXPECT_EQ(f.layerTint("eyes"), eyes);
    EXPECT_EQ(f.layerTint("eyesback"), std::nullopt);
}

TEST(AvatarFigure, ANewItemKeepsTheCategorysColourAndTheFirstTopIsTheDefault) {
    engine::Random random(1);
    auto m = AvatarFigure::create(random, std::nullopt, "M");
    m.addItem("top", 1);
    // The first top takes the first colour of the "general" palette. Later tops take whatever
    // colour the category already has, which is why the tint must survive removeItem.
    EXPECT_EQ(m.tints().at("top"), utils::convertHexToRGB("#ff6a6a"));
    Colour blue{0, 0, 1};
    m.tint("top", blue);
    m.addItem("top", 3);
    EXPECT_EQ(m.layerTint("top"), blue);
    m.removeItem("top");
    EXPECT_EQ(m.tints().at("top"), blue) << "the colour outlives the item";
}

// Blue eyebrows under orange hair, green lips: a random housemate is coloured as a person is.
TEST(AvatarFigure, ARandomFiguresBrowsFollowItsHairAndItsLipsStayNatural) {
    std::set<Colour> natural;
    for (size_t i : AvatarPalettes::naturalLips())
        natural.insert(utils::convertHexToRGB(AvatarPalettes::palette("mouth").at(i)));
    for (const char* green : {"#afc773", "#7ea100", "#0dab83", "#30b0d1", "#6e69e0"})
        EXPECT_FALSE(natural.count(utils::convertHexToRGB(green))) << green;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        auto figure = AvatarFigure::create(random, "Aldo", seed % 2 ? "M" : "F");
        // Round 0 checks the figure as created, round 1 the same figure after randomize, so both
        // ways of drawing colours must keep the rule.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            EXPECT_EQ(figure.layerTint("eyebrows"), figure.layerTint("hair"));
            EXPECT_TRUE(natural.count(figure.tints().at("mouth")));
            figure.randomize(random);
        }
    }
    // The creator still colours them apart.
    engine::Random random(3);
    auto figure = AvatarFigure::create(random, "Aldo", "F");
    // The link runs one way: hair colours the eyebrows, but a tint on the eyebrows leaves the hair
    // alone.
    figure.tint("eyebrows", {0, 0, 1});
    EXPECT_NE(figure.layerTint("eyebrows"), figure.layerTint("hair"));
}

TEST(AvatarFigure, RandomFiguresAreCompleteAndLipsKeepTheirOwnColour) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        std::string gender = seed % 2 ? "M" : "F";
        auto figure = AvatarFigure::create(random, "Aldo", gender);
        EXPECT_EQ(figure.name(), "Aldo");
        EXPECT_EQ(figure.items().size(), 10u);
        EXPECT_TRUE(figure.isComplete());
        const auto& lips = AvatarPalettes::palette("mouth");
        // Tinting the head also colours the mouth, so a random figure must still end with a lip
        // colour from the mouth palette and not with its skin colour. The nose, by contrast, keeps
        // the head's colour.
        bool lipsFromMouthPalette = false;
        for (const auto& hex : lips)
            lipsFromMouthPalette |= utils::convertHexToRGB(hex) == figure.tints().at("mouth");
        EXPECT_TRUE(lipsFromMouthPalette) << seed;
        EXPECT_EQ(figure.tints().at("nose"), figure.tints().at("head"));
        figure.randomize(random);
        EXPECT_TRUE(figure.isComplete());
        for (const auto& [category, index] : figure.items()) {
            const auto* item = AvatarCatalog::item(category, index);
            ASSERT_NE(item, nullptr);
            // An item without a gender suits both; one with a gender must match the figure's, also
            // after randomize.
            EXPECT_TRUE(!item->gender || *item->gender == gender) << category << index;
        }
    }
}
