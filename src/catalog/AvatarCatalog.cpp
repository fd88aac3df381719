/*
 * Builds the table of wearable items on the first lookup and answers from it for the rest of the
 * run. An item is known by its 1-based position in its category, while its front and back numbers
 * only pick image files, so several items can share a picture. Inserting or reordering entries
 * therefore renumbers the items after them. Lookups hand out references and pointers into the
 * static table; the image functions build a path from any number without looking it up.
 */
#include "catalog/AvatarCatalog.h"

#include <set>

namespace quivera {

namespace {

using Items = std::vector<AvatarItem>;
const std::optional<std::string> BOTH;
const std::optional<std::string> M = "M";
const std::optional<std::string> F = "F";

Items plain(int count) {
    Items out;
    for (int i = 1; i <= count; ++i) out.push_back({i, std::nullopt, BOTH});
    return out;
}

Items mouthItems() {
    Items out;
    for (int i = 1; i <= 12; ++i) {
        std::optional<int> back;
        if (i == 4 || i == 5 || i >= 9) back = i;
        out.push_back({i, back, i >= 9 ? F : BOTH});
    }
    return out;
}

// Fronts repeat but backs do not, so the pair makes the item: items 2 and 3 both show front 3,
// with backs 2 and 3. Odd items are for F, even ones for M.
Items eyesItems() {
    const int fronts[] = {1, 3, 3, 4, 5, 7, 7, 9, 9, 5};
    Items out;
    for (int i = 1; i <= 10; ++i) out.push_back({fronts[i - 1], i, i % 2 ? F : M});
    return out;
}

// The nine styles without a back are items 1 to 9, though their fronts skip numbers: item 6 uses
// front 7. The nested loop numbers on from there, so item 18 is front 1 with back 2.
Items hairItems() {
    Items out;
    for (int front : {1, 2, 3, 4, 5, 7, 8, 9, 12}) out.push_back({front, std::nullopt, BOTH});
    const std::vector<std::vector<int>> frontsByBack = {
        {1, 2, 4, 5, 6, 10, 11, 12},  // back 1: items 10-17
        {1, 2, 4, 5, 10, 11, 12},     // back 2: items 18-24
        {1, 2, 4, 5, 6, 10},          // back 3: items 25-30
        {1, 2, 4, 5, 6, 10, 12},      // back 4: items 31-37
        {1, 2, 4, 10, 12},            // back 5: items 38-42
    };
    for (size_t b = 0; b < frontsByBack.size(); ++b)
        for (int front : frontsByBack[b]) out.push_back({front, int(b + 1), F});
    return out;
}

Items topItems() {
    Items out = plain(5);
    out[3].gender = F;
    return out;
}

const std::map<std::string, Items>& table() {
    static const std::map<std::string, Items> catalogue = {
        {"body", {{1, 1, M}, {2, 1, F}}},
        {"head", plain(7)},
        {"mouth", mouthItems()},
        {"nose", plain(6)},
        {"eyes", eyesItems()},
        {"eyebrows", plain(8)},
        {"hair", hairItems()},
        {"top", topItems()},
        {"bottom", plain(3)},
        {"shoes", {{1, 1, BOTH}, {2, std::nullopt, F}}},
    };
    return catalogue;
}

}  // namespace

// Kept by hand beside table(), whose map iterates alphabetically. A category added only there
// would be missed by allIcons.
const std::vector<std::string>& AvatarCatalog::categories() {
    static const std::vector<std::string> order = {"body",     "head", "mouth", "nose",   "eyes",
                                                   "eyebrows", "hair", "top",   "bottom", "shoes"};
    return order;
}

const std::vector<AvatarItem>& AvatarCatalog::items(const std::string& category) {
    static const Items none;
    auto it = table().find(category);
    return it == table().end() ? none : it->second;
}

// Index 0 gives null, as does one past the end: hair has 42 items, so 43 is null.
const AvatarItem* AvatarCatalog::item(const std::string& category, int index) {
    const auto& list = items(category);
    if (index < 1 || index > int(list.size())) return nullptr;
    return &list[size_t(index - 1)];
}

int AvatarCatalog::totalItems() {
    int n = 0;
    for (const auto& [c, list] : table()) n += int(list.size());
    return n;
}

std::string AvatarCatalog::frontImage(const std::string& category, int front) {
    return "catalog/" + category + "_" + std::to_string(front) + ".png";
}

std::string AvatarCatalog::backImage(const std::string& category, int back) {
    return "catalog/" + category + "back_" + std::to_string(back) + ".png";
}

std::string AvatarCatalog::iconImage(const std::string& category, int index) {
    return "catalog/icons/" + category + "_" + std::to_string(index) + ".png";
}

std::vector<std::string> AvatarCatalog::allPartImages() {
    // The set keeps one copy of a shared picture, such as the body back that both bodies use, and
    // leaves the names sorted.
    std::set<std::string> files = {NUDE_LOWER, NUDE_UPPER};
    for (const auto& [category, list] : table()) {
        for (const auto& item : list) {
            files.insert(frontImage(category, item.front));
            if (item.back) files.insert(backImage(category, *item.back));
        }
    }
    return {files.begin(), files.end()};
}

std::vector<std::string> AvatarCatalog::allIcons() {
    std::vector<std::string> out;
    // The creator shows icons for the categories the player edits; the body follows the gender.
    for (const auto& category : categories()) {
        if (category == "body") continue;
        // Icons go by item index, not by front number: hair item 18 has icon 18 but front image 1.
        for (int i = 1; i <= int(items(category).size()); ++i)
            out.push_back(iconImage(category, i));
    }
    return out;
}

}  // namespace quivera
