/*
 * Holds the avatar's colour tables and the rules for choosing among them. A category goes through
 * paletteOf() to get a palette name, and palette() looks that name up in the one table owned by
 * all(). naturalLips() holds positions in the "mouth" list rather than colours, so the order of
 * that list matters to it.
 */
#include "catalog/AvatarPalettes.h"

namespace quivera {

const std::map<std::string, std::vector<std::string>>& AvatarPalettes::all() {
    // Built on the first call and kept until the program ends, so references into it stay good
    // between calls. Moving a colour changes what a stored position means, and a new first entry
    // changes the palette's default.
    static const std::map<std::string, std::vector<std::string>> palettes = {
        {"skin",
         {
             "#f0d5be",
             "#e0b184",
             "#f0bf97",
             "#d18a38",
             "#a65f0f",
             "#e0c394",
             "#cca96e",
             "#ba8f5d",
             "#946834",
             "#613b0f",
         }},
        {"mouth",
         {
             "#f7785e", "#f2401d", "#bf2600", "#911c00", "#c43579", "#c23aab", "#a138b9", "#7f1f94",
             "#b7b4f7", "#918ee8", "#6e69e0", "#5550b5", "#f593c3", "#e66aa6", "#e64794", "#c4357a",
             "#e6b993", "#d49f70", "#c4854b", "#a67040", "#804f23", "#d9d1c7", "#a39d95", "#66625d",
             "#474541", "#212121", "#e38417", "#edbe2b", "#afc773", "#7ea100", "#0dab83", "#30b0d1",
         }},
        {"eyes",
         {
             "#b57734", "#99642b", "#944800", "#733800", "#543516", "#a5ab62", "#8d9447",
             "#6d7337", "#565c2c", "#a1c8cc", "#6db3ba", "#3e9fa8", "#14747d", "#b8cddb",
             "#99c1db", "#689aba", "#3e8dbf", "#1f76ad", "#095482", "#c2a8cf", "#9b85ab",
             "#6d4e85", "#c2c2c2", "#919191", "#6b6b6b", "#4a4a4a", "#b33400", "#d47100",
             "#ebbb28", "#86ab00", "#21a885", "#30b0d1", "#b278cf",
         }},
        {"hair",
         {
             "#bd9370", "#966e4d", "#7a5130", "#59371d", "#382213", "#1c1c1c", "#e89566", "#d16930",
             "#bf490b", "#993400", "#6b2500", "#ffe6b3", "#ffda91", "#fac75f", "#f7b225", "#e88f00",
             "#e8e8e8", "#cccccc", "#999999", "#595959", "#ffa6a6", "#ff6666", "#de3737", "#b80909",
             "#b6db51", "#97bf24", "#78a100", "#567500", "#a8d7ff", "#6bbbff", "#1674c4", "#2794f2",
             "#efd1ff", "#e1aeff", "#c481eb", "#a953db",
         }},
        {"general",
         {
             "#ff6a6a", "#d61414", "#8d0d0d", "#570808", "#ffa37d", "#d64e14", "#8d330d", "#ffbe82",
             "#945e2b", "#623e1c", "#3d2611", "#ffd583", "#e69902", "#986501", "#ffe7b7", "#edbb5a",
             "#9c7b3b", "#614c25", "#ffe78a", "#ffcc02", "#a88701", "#c3de73", "#aad900", "#708f00",
             "#455900", "#99de8c", "#22cc00", "#168700", "#a1e0ce", "#00d9a8", "#008f6f", "#005945",
             "#87dbe8", "#00bcd9", "#007c8f", "#9bc2d4", "#60a8c9", "#46788f", "#164b63", "#66bcff",
             "#0090ff", "#005fa8", "#003b68", "#638aff", "#154cf0", "#0e329e", "#a87eff", "#6d31e8",
             "#482099", "#2d145f", "#c484ff", "#9031e8", "#5f2099", "#e071ff", "#bb17e8", "#7b0f99",
             "#4c095f", "#faa3ff", "#e046e8", "#942e99", "#ff9bc8", "#e8438e", "#992c5e", "#5f1b3a",
             "#ff9191", "#e6435d", "#982c3d", "#E0B184", "#e0c394", "#946834", "#613b0f", "#e3ccb3",
             "#c9af90", "#ab977e", "#8f8068", "#e6e6e6", "#d4d4d4", "#aaaaaa", "#717171", "#4b4b4b",
             "#1f1f1f",
         }},
    };
    return palettes;
}

const std::vector<std::string>& AvatarPalettes::palette(const std::string& name) {
    // One shared empty list lets an unknown name return a reference that outlives the call.
    // Callers must check for empty before taking the first colour as a default.
    static const std::vector<std::string> none;
    // find() adds nothing on a miss, and the map is const, so operator[] would not compile here.
    auto it = all().find(name);
    return it == all().end() ? none : it->second;
}

std::string AvatarPalettes::paletteOf(const std::string& category) {
    if (category == "head") return "skin";
    if (category == "mouth") return "mouth";
    if (category == "eyes") return "eyes";
    // Eyebrows and hair share one list, so the same position gives both the same colour.
    if (category == "eyebrows" || category == "hair") return "hair";
    if (category == "top" || category == "bottom" || category == "shoes") return "general";
    return "";
}

const std::vector<size_t>& AvatarPalettes::naturalLips() {
    // Positions count from 0: 3 is "#911c00", 12 is "#f593c3" and 20 is "#804f23". Inserting or
    // removing a mouth colour before position 20 means renumbering these, and each must stay below
    // that list's size of 32.
    static const std::vector<size_t> natural = {0, 1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    return natural;
}

}  // namespace quivera
