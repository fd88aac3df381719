/*
 * Turns item choices and colours into what each layer shows. addItem looks an item up in the
 * catalogue and fills the category's front layer and, where there is one, its back layer; tint
 * records the colour per category and passes it on from head to skin parts and from hair to
 * eyebrows. Because of that passing on, create and randomize follow buildOrder, so a later
 * category can replace the colour it was handed. Category colours outlive the items, while layer
 * images and layer tints are cleared with them.
 */
#include "catalog/AvatarFigure.h"

#include "catalog/AvatarCatalog.h"
#include "catalog/AvatarPalettes.h"
#include "engine/core/Random.h"
#include "utilities/utils.h"

namespace quivera {

namespace {

// Values are item indexes, not image numbers: hair 10 is front 1 with back 1. Top, bottom and
// shoes are left out, so a basic figure starts in underwear and isComplete is false for it.
const std::map<std::string, std::map<std::string, int>>& basicAvatar() {
    static const std::map<std::string, std::map<std::string, int>> basic = {
        {"M",
         {{"body", 1},
          {"head", 1},
          {"mouth", 1},
          {"nose", 1},
          {"eyes", 2},
          {"eyebrows", 1},
          {"hair", 1}}},
        {"F",
         {{"body", 2},
          {"head", 1},
          {"mouth", 9},
          {"nose", 1},
          {"eyes", 1},
          {"eyebrows", 1},
          {"hair", 10}}},
    };
    return basic;
}

Colour colourAt(const std::string& paletteName, size_t index) {
    const auto& p = AvatarPalettes::palette(paletteName);
    return utils::convertHexToRGB(p.at(index));
}

// A random figure's colour for category, or none where it takes another's: the eyebrows follow
// the hair (tinted with it, which is visited first), and lips keep to the natural colours.
std::optional<size_t> randomColour(engine::Random& random, const std::string& category) {
    const std::string palette = AvatarPalettes::paletteOf(category);
    if (palette.empty() || category == "eyebrows") return std::nullopt;
    if (category == "mouth") {
        // The list holds positions in the mouth palette, not colours, so the draw picks an entry
        // and returns the position stored there.
        const auto& natural = AvatarPalettes::naturalLips();
        return natural[size_t(random.random(1, int64_t(natural.size())) - 1)];
    }
    return size_t(random.random(1, int64_t(AvatarPalettes::palette(palette).size())) - 1);
}

}  // namespace

// Names must match the keys addItem writes, the category alone or with "back" appended; an image
// under another key would not be found by its layer.
const std::vector<std::string>& AvatarFigure::layerOrder() {
    static const std::vector<std::string> order = {
        "hairback", "bodyback",  "body",  "bottom",   "bottomback", "topback",
        "top",      "shoesback", "shoes", "head",     "mouthback",  "mouth",
        "nose",     "eyesback",  "eyes",  "eyebrows", "hair"};
    return order;
}

const std::vector<std::string>& AvatarFigure::categoriesOrder() {
    static const std::vector<std::string> order = {"head", "hair", "eyes",   "eyebrows", "mouth",
                                                   "nose", "top",  "bottom", "shoes"};
    return order;
}

const std::vector<std::string>& AvatarFigure::buildOrder() {
    static const std::vector<std::string> order = {"body", "head",     "mouth", "nose",   "eyes",
                                                   "hair", "eyebrows", "top",   "bottom", "shoes"};
    return order;
}

int AvatarFigure::getRandomItem(engine::Random& random, const std::string& category,
                                const std::string& gender) {
    const auto& items = AvatarCatalog::items(category);
    if (items.empty()) return 0;
    bool anyAllowed = false;
    for (const auto& item : items) anyAllowed |= !item.gender || *item.gender == gender;
    if (!anyAllowed) return 0;  // a gender that wears nothing here: never loop for ever
    // Draws from the whole category and repeats until the gender fits, which keeps the allowed
    // items equally likely. For M, body draws 1 or 2 and throws 2 away.
    for (;;) {
        int index = int(random.random(1, int64_t(items.size())));
        const auto& item = items[size_t(index - 1)];
        if (!item.gender || *item.gender == gender) return index;
    }
}

AvatarFigure AvatarFigure::create(engine::Random& random, const std::optional<std::string>& name,
                                  const std::string& gender) {
    AvatarFigure figure(gender);
    if (name) figure.setName(*name);
    for (const std::string& category : buildOrder()) {
        const std::string palette = AvatarPalettes::paletteOf(category);
        int index = 0;
        // The basic figure takes the first colour of each palette; a named one replaces this with
        // a draw, which may be none.
        std::optional<size_t> colour = size_t(0);
        if (name) {
            index = getRandomItem(random, category, gender);
            colour = randomColour(random, category);
        } else {
            const auto& basic = basicAvatar().at(gender == "F" ? "F" : "M");
            auto it = basic.find(category);
            if (it != basic.end()) index = it->second;
        }
        // 0 means nothing to wear: a category the basic figure lacks, or one with no item for the
        // gender.
        if (index == 0) continue;
        figure.addItem(category, index);
        if (!palette.empty() && colour) figure.tint(category, colourAt(palette, *colour));
    }
    return figure;
}

AvatarFigure::AvatarFigure(std::string gender) : m_gender(std::move(gender)) {}

std::optional<int> AvatarFigure::itemOf(const std::string& category) const {
    auto it = m_items.find(category);
    if (it == m_items.end()) return std::nullopt;
    return it->second;
}

// An index the catalogue does not know leaves the figure as it was, since the check comes before
// the old item is removed.
void AvatarFigure::addItem(const std::string& category, int index) {
    const AvatarItem* item = AvatarCatalog::item(category, index);
    if (!item) return;
    // Clears the old back layer too; going from hair 10, which has a back, to hair 1, which has
    // none, would otherwise leave the old back showing.
    removeItem(category);
    m_items[category] = index;
    m_layerImages[category] = AvatarCatalog::frontImage(category, item->front);
    if (item->back)
        m_layerImages[category + "back"] = AvatarCatalog::backImage(category, *item->back);
    // removeItem dropped the layer tints but not the category's colour, so a new item takes over
    // the colour of the last one. Going through tint also repaints the linked categories: a new
    // head gives its colour to body, nose and mouth again.
    auto kept = m_tints.find(category);
    if (kept != m_tints.end()) {
        tint(category, kept->second);
    } else {
        const std::string palette = AvatarPalettes::paletteOf(category);
        if (!palette.empty()) tint(category, colourAt(palette, 0));
    }
}

void AvatarFigure::removeItem(const std::string& category) {
    m_items.erase(category);
    m_layerImages.erase(category);
    m_layerImages.erase(category + "back");
    m_layerTints.erase(category);
    m_layerTints.erase(category + "back");
}

void AvatarFigure::tintLayer(const std::string& layer, const Colour& colour) {
    m_layerTints[layer] = colour;
}

// The colour is recorded even when the category wears nothing, ready for the next addItem. The
// calls below go one level deep, as none of the categories they reach passes its colour further.
void AvatarFigure::tint(const std::string& category, const Colour& colour) {
    m_tints[category] = colour;
    tintLayer(category, colour);
    if (category == "body" || category == "hair") tintLayer(category + "back", colour);
    if (category == "head") {
        tint("body", colour);
        tint("nose", colour);
        tint("mouth", colour);
    }
    if (category == "hair") tint("eyebrows", colour);
}

bool AvatarFigure::isComplete() const {
    return m_items.count("top") && m_items.count("bottom") && m_items.count("shoes");
}

void AvatarFigure::randomize(engine::Random& random) {
    for (const std::string& category : buildOrder()) {
        // Needed because addItem ignores index 0: without it a category with no item for the
        // gender would keep its old one.
        removeItem(category);
        addItem(category, getRandomItem(random, category, m_gender));
        // Eyebrows get no draw of their own and keep what hair, visited just before, gave them.
        if (auto colour = randomColour(random, category))
            tint(category, colourAt(AvatarPalettes::paletteOf(category), *colour));
    }
}

// The reference points into the figure's own map, so removing or replacing the category's item
// ends its validity.
const std::string& AvatarFigure::layerImage(const std::string& layer) const {
    static const std::string none;
    auto it = m_layerImages.find(layer);
    return it == m_layerImages.end() ? none : it->second;
}

// Tinting hair also stores a tint for its back layer when the style has no back, as with hair 1;
// such an entry is reported as none.
std::optional<Colour> AvatarFigure::layerTint(const std::string& layer) const {
    // Only an image that is there carries a tint.
    if (layerImage(layer).empty()) return std::nullopt;
    auto it = m_layerTints.find(layer);
    if (it == m_layerTints.end()) return std::nullopt;
    return it->second;
}

}  // namespace quivera
