// Contact sheets of every built asset for people to look at: each sprite sheet with its frames
// outlined and named, the images, the avatar parts and icons, a dozen random figures composed
// from the parts, and the title font.
//   quivera-preview <asset folder> <preview folder> [seed]
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Catalog.h"

namespace fs = std::filesystem;

namespace {

// Turns a folder of built assets into PNG pictures for checking by eye. Each preview function
// loads its inputs, draws with cairo and hands the result to write; the loose pictures and the
// figures go through contactSheet, which lays out labelled cells. Figures are first picked as item
// numbers and colours, then composed from part files in layer order. Surfaces are owned by
// Surface, while a Cell only borrows one, so the owner has to live until contactSheet returns.
// Absent inputs are mostly skipped, so a partly built folder still gives previews.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Gives null both for a file that does not exist and for one cairo cannot read, so callers need
// one test. On failure cairo returns a surface in an error state rather than null, which is why
// the status is checked; the smart pointer releases that surface on the early return.
Surface loadPng(const fs::path& file) {
    if (!fs::exists(file)) return nullptr;
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

int width(cairo_surface_t* s) {
    return cairo_image_surface_get_width(s);
}
int height(cairo_surface_t* s) {
    return cairo_image_surface_get_height(s);
}

void write(cairo_surface_t* s, const fs::path& file) {
    // Cairo does not create folders, so this lets callers name a file in a subfolder such as
    // sheets/ without preparing it.
    fs::create_directories(file.parent_path());
    cairo_surface_write_to_png(s, file.c_str());
    std::cout << "preview: " << file.string() << "\n";
}

void backdrop(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.043, 0.063, 0.2);  // night blue
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// Grey checks behind a picture, so both white and dark art stand out.
void checks(cairo_t* cr, double x, double y, double w, double h) {
    const double c = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are drawn whole, so the last ones can pass the edge: at a width of 20 they start at
    // 0, 8 and 16, and the third would reach 24. The clip cuts it at 20, and the restore below
    // removes the clip again for later drawing.
    cairo_clip(cr);
    for (double j = 0; j < h; j += c)
        for (double i = 0; i < w; i += c) {
            const bool odd = (int(i / c) + int(j / c)) % 2;
            cairo_set_source_rgb(cr, odd ? 0.42 : 0.5, odd ? 0.42 : 0.5, odd ? 0.45 : 0.53);
            cairo_rectangle(cr, x + i, y + j, c, c);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// The y given is the baseline, not the top of the letters. The call leaves its font and white as
// the context's current settings, so a caller that draws or measures next has to set its own.
void text(cairo_t* cr, double x, double y, const std::string& s, double size,
          bool backing = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    if (backing) {
        // The plate must be measured after the font and size are set and filled before the
        // letters, or it would have the wrong width or cover them. At size 9 it starts 9 above the
        // baseline and is 11.25 high, which leaves room for descenders.
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
        cairo_rectangle(cr, x - 1, y - size, e.x_advance + 3, size * 1.25);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

struct Cell {
    std::string label;
    cairo_surface_t* picture = nullptr;  // not owned
    double scale = 1.0;
};

// Flows the cells into rows no wider than maxWidth, each with its label below.
void contactSheet(const std::vector<Cell>& cells, const std::string& title, double maxWidth,
                  const fs::path& file, const std::string& note = "") {
    // A note takes a second line under the title, so the first row of cells starts 18 pixels lower
    // when there is one.
    const double pad = 10, labelH = 16, titleH = note.empty() ? 34 : 52;
    struct Placed {
        double x, y, w, h;
    };
    // Positions are worked out in a first pass, because the surface cannot be created until the
    // total width and height are known. Entry i belongs to cells[i], so both loops must walk the
    // cells in the same order.
    std::vector<Placed> at;
    double x = pad, y = titleH, rowH = 0, usedW = 0;
    for (const auto& c : cells) {
        // A narrow picture still takes 60 pixels of the row to give its label some room. Only the
        // flow uses this width; the placed rectangle keeps the picture's real width, so the checks
        // do not spread beyond it.
        const double w = std::max(60.0, width(c.picture) * c.scale);
        const double h = height(c.picture) * c.scale;
        // The second test keeps a cell that is wider than maxWidth by itself at the start of a
        // row; without it, such a cell would first leave an empty row behind. The sheet then grows
        // past maxWidth to hold it.
        if (x + w + pad > maxWidth && x > pad) {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        at.push_back({x, y, width(c.picture) * c.scale, h});
        x += w + pad;
        rowH = std::max(rowH, h);
        usedW = std::max(usedW, x);
    }
    // The sheet is at least 500 wide for the title, and a note asks for about 9 pixels a character
    // up to maxWidth. A note of 100 characters makes the sheet at least 900 wide, even with a
    // single small cell.
    const double W = std::max({usedW, 500.0, std::min(maxWidth, 9.0 * note.size())});
    const double H = y + rowH + labelH + pad;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(W), int(H)));
    cairo_t* cr = cairo_create(s.get());
    backdrop(cr, W, H);
    text(cr, pad, 24, title, 16);
    if (!note.empty()) text(cr, pad, 44, note, 11);
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& p = at[i];
        checks(cr, p.x, p.y, p.w, p.h);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The scale applies only between save and restore, so the label below is drawn at its
        // normal size and placed in sheet pixels.
        cairo_scale(cr, cells[i].scale, cells[i].scale);
        cairo_set_source_surface(cr, cells[i].picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, p.x, p.y + p.h + 12, cells[i].label, 10);
    }
    cairo_destroy(cr);
    write(s.get(), file);
}

// ------------------------------------------------------------------ sheets
void previewSheets(const fs::path& assets, const fs::path& out) {
    const fs::path dir = assets / "sprites";
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> jsons;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") jsons.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes every run go through the sheets in the
    // same sequence.
    std::sort(jsons.begin(), jsons.end());
    for (const auto& j : jsons) {
        const std::string name = j.stem().string();
        nlohmann::json data;
        std::ifstream(j) >> data;
        Surface img = loadPng(dir / (name + "@2x.png"));
        if (!img) continue;
        // The descriptor's positions are in 1x units and the picture is the @2x one, so each
        // coordinate is doubled. A frame at x 5 with width 10 is outlined from 20 to 40 on the
        // preview, counting the margin of 10.
        const double k = 2;
        // Names that do not fit their frame are shown by number, with a legend beside the sheet.
        const double legendW = 260, rowH = 14;
        const double W = width(img.get()) + 30 + legendW;
        // The legend can be taller than the sheet: 30 frames need 50 + 14 * 30 = 470 pixels,
        // whatever the height of the picture.
        const double H = std::max(height(img.get()) + 50.0, 50 + rowH * data["frames"].size());
        Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(W), int(H)));
        cairo_t* cr = cairo_create(s.get());
        backdrop(cr, W, H);
        text(cr, 10, 26,
             name + "  " + std::to_string(data["sheetContentWidth"].get<int>()) + " x " +
                 std::to_string(data["sheetContentHeight"].get<int>()) + "  (" +
                 std::to_string(data["frames"].size()) + " frames, shown at 2x)",
             16);
        checks(cr, 10, 40, width(img.get()), height(img.get()));
        cairo_set_source_surface(cr, img.get(), 10, 40);
        cairo_paint(cr);
        int n = 1;
        const double legendX = width(img.get()) + 20;
        for (const auto& f : data["frames"]) {
            const double x = 10 + k * f["x"].get<int>(), y = 40 + k * f["y"].get<int>();
            const double w = k * f["width"].get<int>(), h = k * f["height"].get<int>();
            cairo_set_source_rgba(cr, 1.0, 0.18, 0.58, 0.9);  // magenta outline
            cairo_set_line_width(cr, 1);
            // A line one pixel wide is sharp only when centred on half pixels. With w - 1 it stays
            // inside the frame: for w = 20 it covers pixels 0 to 19. The lower limit of 1 keeps an
            // outline on tiny or empty frames.
            cairo_rectangle(cr, x + 0.5, y + 0.5, std::max(1.0, w - 1), std::max(1.0, h - 1));
            cairo_stroke(cr);
            const std::string full = std::to_string(n) + " " + f["name"].get<std::string>();
            // The measuring needs the same face, weight and size that text uses, or the fit test
            // below would judge another width. It has to be set again for each frame, since the
            // legend line leaves size 10 behind.
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 9);
            cairo_text_extents_t e;
            cairo_text_extents(cr, full.c_str(), &e);
            text(cr, x + 2, y + 11, e.x_advance + 4 <= w ? full : std::to_string(n), 9, true);
            text(cr, legendX, 50 + rowH * (n - 1),
                 full + "  " + std::to_string(f["width"].get<int>()) + "x" +
                     std::to_string(f["height"].get<int>()),
                 10);
            ++n;
        }
        cairo_destroy(cr);
        write(s.get(), out / "sheets" / (name + ".png"));
    }
}

// ------------------------------------------------------------------ loose pictures
std::vector<fs::path> plainPngs(const fs::path& dir) {
    std::vector<fs::path> v;
    if (!fs::is_directory(dir)) return v;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string stem = e.path().stem().string();
        if (e.path().extension() == ".png" && !stem.ends_with("@2x") && !stem.ends_with("@4x"))
            v.push_back(e.path());
    }
    std::sort(v.begin(), v.end(), [](const fs::path& a, const fs::path& b) {
        // natural order, so hair_2 comes before hair_10
        auto key = [](const fs::path& p) {
            // Splits the name into its head and its trailing number: hair_10 gives ("hair_", 10).
            // A name without a number gets -1 and so sorts before numbered names with the same
            // head. For a name of digits alone the search returns npos, and npos + 1 wraps to 0,
            // which leaves an empty head and the whole name as the number.
            std::string s = p.stem().string();
            size_t i = s.find_last_not_of("0123456789");
            const std::string head = s.substr(0, i + 1);
            const int num = i + 1 < s.size() ? std::stoi(s.substr(i + 1)) : -1;
            return std::make_pair(head, num);
        };
        return key(a) < key(b);
    });
    return v;
}

void previewFolder(const fs::path& dir, const std::string& title, double scale, double maxW,
                   const fs::path& file) {
    // Owns the pictures whose raw pointers sit in cells. Growing this vector moves the smart
    // pointers but not the surfaces, so the pointers already stored stay valid.
    std::vector<Surface> keep;
    std::vector<Cell> cells;
    for (const auto& p : plainPngs(dir)) {
        Surface s = loadPng(p);
        if (!s) continue;
        cells.push_back({p.stem().string() + " " + std::to_string(width(s.get())) + "x" +
                             std::to_string(height(s.get())),
                         s.get(), scale});
        keep.push_back(std::move(s));
    }
    if (cells.empty()) return;
    contactSheet(cells, title, maxW, file);
}

// ------------------------------------------------------------------ figures
struct Rng {  // xorshift32, seeded, so a seed gives the same figures again
    // Must never be 0: shifts and exclusive ors of 0 give 0 again, and every draw would be the
    // same. previewFigures replaces a zero seed for this reason.
    uint32_t s;
    // Gives 0 to n - 1, and n must be positive. From state 1 the three steps lead to 8193, 8193
    // and 270369, so below(10) returns 9. The remainder is taken unsigned, so the result cannot be
    // negative.
    int below(int n) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return int(s % uint32_t(n));
    }
};

struct Rgb {
    double r = 1, g = 1, b = 1;
};

// Expects six hex digits with no leading sign, two for each channel: "ff8000" becomes 1, about
// 0.502 and 0. Text that does not start with a hex digit makes stoi throw, which ends the run
// through main's handler.
Rgb hex(const std::string& h) {
    auto v = [&](int i) { return std::stoi(h.substr(size_t(i), 2), nullptr, 16) / 255.0; };
    return {v(0), v(2), v(4)};
}

// A multiplied copy of a part: the parts are drawn in white and greys for exactly this.
Surface tinted(cairo_surface_t* src, Rgb c) {
    const int w = width(src), h = height(src);
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo requires a flush before its pixels are read directly and a mark_dirty after they are
    // written; otherwise it may work from stale contents.
    cairo_surface_flush(src);
    const unsigned char* in = cairo_image_surface_get_data(src);
    unsigned char* o = cairo_image_surface_get_data(out.get());
    const int si = cairo_image_surface_get_stride(src),
              so = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The stride counts bytes and may include padding, so the row is found on the byte
            // pointer before the cast to 32-bit pixels.
            const uint32_t p = reinterpret_cast<const uint32_t*>(in + y * si)[x];
            const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Cairo's colour channels are already multiplied by alpha. Alpha is copied as it is
            // and the factors are at most 1, so no channel can rise above its alpha: with alpha
            // 128 and red 128, a factor of 0.5 gives red 64 and alpha still 128.
            reinterpret_cast<uint32_t*>(o + y * so)[x] =
                (a << 24) | (uint32_t(std::lround(r * c.r)) << 16) |
                (uint32_t(std::lround(g * c.g)) << 8) | uint32_t(std::lround(b * c.b));
        }
    cairo_surface_mark_dirty(out.get());
    return out;
}

struct Figure {
    char gender;
    std::map<std::string, int> items;  // category -> item index (1-based)
    std::map<std::string, Rgb> tints;
    std::string label;
};

Figure randomFigure(Rng& rng, char gender) {
    Figure f;
    f.gender = gender;
    for (const auto& c : preview::catalog()) {
        int i;
        // Draws again until the item is for both genders or for this one. Each category therefore
        // needs at least one item this gender can wear, or the loop would not end. Repeated draws
        // also advance the generator, so a change to the catalogue can alter all later figures of
        // the same seed.
        do i = rng.below(int(c.items.size()));
        while (c.items[size_t(i)].gender && c.items[size_t(i)].gender != gender);
        f.items[c.name] = i + 1;
        const auto& pal = preview::palette(c.palette);
        // A category without a palette makes no colour draw and sets no tint here; it may still
        // get one from head or hair.
        if (pal.empty()) continue;
        const Rgb col = hex(pal[size_t(rng.below(int(pal.size())))]);
        f.tints[c.name] = col;
        // skin colours the body, nose and lips; hair colours the eyebrows
        if (c.name == "head") f.tints["body"] = f.tints["nose"] = f.tints["mouth"] = col;
        if (c.name == "hair") f.tints["eyebrows"] = col;
    }
    return f;
}

// Sets no top or bottom, so compose adds the underwear to both figures. The numbers are 1-based
// positions in the catalogue's item lists, not file numbers, so reordering a list there changes
// these figures.
Figure basicFigure(char gender) {
    Figure f;
    f.gender = gender;
    if (gender == 'M')
        f.items = {{"body", 1}, {"head", 1},     {"mouth", 1}, {"nose", 1},
                   {"eyes", 2}, {"eyebrows", 1}, {"hair", 1}};
    else
        f.items = {{"body", 2}, {"head", 1},     {"mouth", 9}, {"nose", 1},
                   {"eyes", 1}, {"eyebrows", 1}, {"hair", 10}};
    const Rgb skin = hex(preview::palette("skin")[0]), hair = hex(preview::palette("hair")[0]);
    f.tints = {{"head", skin},
               {"body", skin},
               {"nose", skin},
               {"mouth", skin},
               {"hair", hair},
               {"eyebrows", hair},
               {"eyes", hex(preview::palette("eyes")[0])}};
    return f;
}

// Composes the figure on the 205 x 333 canvas at `scale` (1, 2 or 4), noting missing files.
Surface compose(const fs::path& catalogDir, const Figure& f, int scale,
                std::set<std::string>& missing) {
    // Keyed by layer name, so the drawing order comes from layerOrder alone; a layer not listed
    // there is not drawn. A hair item with front 3 and back 2 fills two layers: hair with hair_3,
    // and hairback with hairback_2.
    std::map<std::string, std::pair<std::string, bool>> layer;  // layer -> file, tinted
    for (const auto& c : preview::catalog()) {
        auto it = f.items.find(c.name);
        if (it == f.items.end()) continue;
        const auto& item = c.items[size_t(it->second - 1)];
        layer[c.name] = {c.name + "_" + std::to_string(item.front), true};
        if (item.back) {
            // Only these two back parts follow their category's colour; the back of any other item
            // is drawn in the colours of its file.
            const bool tint = c.name == "body" || c.name == "hair";
            layer[c.name + "back"] = {c.name + "back_" + std::to_string(item.back), tint};
        }
    }
    const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 205 * scale, 333 * scale));
    cairo_t* cr = cairo_create(out.get());
    auto paint = [&](const std::string& file, const Rgb* tint) {
        Surface s = loadPng(catalogDir / (file + suffix + ".png"));
        if (!s) {
            // Recorded without the scale suffix, so a part has the same name at every scale, and
            // the set lists it once however many figures use it.
            missing.insert("catalog/" + file + ".png");
            return;
        }
        if (tint) s = tinted(s.get(), *tint);
        // The context takes its own reference to the surface, so it may outlive s at the end of
        // this lambda. Each part is placed at the canvas origin, so its file must already hold it
        // in its final position.
        cairo_set_source_surface(cr, s.get(), 0, 0);
        cairo_paint(cr);
    };
    for (const auto& name : preview::layerOrder()) {
        auto it = layer.find(name);
        if (it == layer.end()) continue;
        // A back layer is tinted under its category's name, so hairback looks up hair. If no tint
        // is found, a null pointer makes paint use the file's own colours.
        const std::string category =
            name.ends_with("back") ? name.substr(0, name.size() - 4) : name;
        auto t = f.tints.find(category);
        paint(it->second.first, it->second.second && t != f.tints.end() ? &t->second : nullptr);
    }
    // Painted after the loop because underwear lies above all the ordered layers. nude_1 stands in
    // for a missing bottom on either gender, nude_2 for a missing top on F only.
    if (!f.items.count("bottom")) paint("nude_1", nullptr);
    if (f.gender == 'F' && !f.items.count("top")) paint("nude_2", nullptr);
    cairo_destroy(cr);
    return out;
}

void previewFigures(const fs::path& assets, const fs::path& out, uint32_t seed) {
    const fs::path dir = assets / "catalog";
    if (plainPngs(dir).empty()) return;
    // Seed 0 is run as 1, so both give the same figures, while the sheet's title still shows the
    // number that was passed.
    Rng rng{seed ? seed : 1};
    std::vector<Figure> figures;
    // Even positions are F and odd ones M, so the first two figures, shown again at full size
    // below, are one of each.
    for (int i = 0; i < 12; ++i) figures.push_back(randomFigure(rng, i % 2 ? 'M' : 'F'));
    figures.push_back(basicFigure('F'));
    figures.push_back(basicFigure('M'));
    std::set<std::string> missing;
    std::vector<Surface> keep;
    std::vector<Cell> cells;
    for (size_t i = 0; i < figures.size(); ++i) {
        const auto& f = figures[i];
        std::string label = std::string(i < 12 ? "random " : "basic ") + f.gender;
        if (f.items.count("hair")) label += " hair " + std::to_string(f.items.at("hair"));
        // Composed at 2x, that is 410 x 666, and shown at half size here. The second sheet reuses
        // the same surfaces at full size, so keep has to last until both sheets are written.
        keep.push_back(compose(dir, f, 2, missing));
        cells.push_back({label, keep.back().get(), 0.5});
        // the same figure at 2x beside the first two, to judge the detail
    }
    std::string note;
    if (!missing.empty()) {
        note = "missing (" + std::to_string(missing.size()) + "):";
        for (const auto& m : missing) {
            // The length is tested before a name is added, so the note can pass 160 by one name
            // and the dots. It is shortened only on the picture; the loop below prints every
            // missing file.
            if (note.size() > 160) {
                note += " ...";
                break;
            }
            note += " " + m;
        }
        for (const auto& m : missing) std::cout << "preview: missing " << m << "\n";
    }
    contactSheet(
        cells,
        "Random complete figures (seed " + std::to_string(seed) + ") and the two basic figures",
        1600, out / "catalog_figures.png", note);
    // the first two again, full size at 2x, to check the line work
    std::vector<Cell> big;
    for (size_t i = 0; i < 2 && i < keep.size(); ++i)
        big.push_back({cells[i].label + " @2x", keep[i].get(), 1.0});
    contactSheet(big, "Two figures at 2x", 1600, out / "catalog_figures_2x.png");
}

// ------------------------------------------------------------------ title font
void previewFont(const fs::path& assets, const fs::path& out) {
    const fs::path dir = assets / "fonts";
    if (!fs::exists(dir / "qv_font_new.json")) return;
    nlohmann::json d;
    std::ifstream(dir / "qv_font_new.json") >> d;
    std::map<int, nlohmann::json> chars;
    for (const auto& c : d["chars"]) chars[c["id"].get<int>()] = c;
    std::map<std::pair<int, int>, int> kern;
    // Keyed by the ordered pair of character codes, so an A before a V and a V before an A are
    // separate entries. Pairs that are not listed get no adjustment.
    for (const auto& k : d["kerning"])
        kern[{k["first"].get<int>(), k["second"].get<int>()}] = k["amount"].get<int>();
    const int lineH = d["common"]["lineHeight"], base = d["common"]["base"];
    const std::vector<std::string> lines = {
        "QUIVERA",    "HAI VINTO!",    "LIVELLO 2 +100",       "L'AVVENTURA? FLY JAW",
        "0123456789", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ ! ' + ?"};
    // Room for all seven lines twice, once for each page: with a line height of 101 that is 40 + 7
    // * 115 * 2 = 1650.
    const int W = 1700, H = 40 + int(lines.size()) * (lineH + 14) * 2;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H));
    cairo_t* cr = cairo_create(s.get());
    backdrop(cr, W, H);
    text(cr, 10, 24,
         "Title font qv: white (qv_font_new) and blue (qv_font), kerning applied, baseline in "
         "magenta",
         16);
    int y = 40;
    for (const char* page : {"qv_font_new.png", "qv_font_blue.png"}) {
        Surface img = loadPng(dir / page);
        // A page that is absent takes no space: y does not advance, so the next one starts in its
        // place and the picture keeps its full height.
        if (!img) continue;
        for (const auto& line : lines) {
            cairo_set_source_rgba(cr, 1, 0.18, 0.58, 0.8);
            cairo_rectangle(cr, 10, y + base, W - 20, 1);
            cairo_fill(cr);
            double x = 10;
            int prev = 0;
            // Unsigned, so a code above 127 would not become a negative key in the lookup.
            for (unsigned char ch : line) {
                auto it = chars.find(ch);
                // A character the font lacks is left out entirely. As prev is not changed, kerning
                // then applies between its two neighbours.
                if (it == chars.end()) continue;
                const auto& c = it->second;
                // prev is 0 only until the first drawn character of a line, so no kerning is
                // carried over from the line before.
                if (prev) {
                    auto k = kern.find({prev, int(ch)});
                    if (k != kern.end()) x += k->second;
                }
                const int cw = c["width"], chh = c["height"];
                // A space has no picture, so painting is skipped, but its advance still moves the
                // pen and it becomes prev.
                if (cw > 0) {
                    cairo_save(cr);
                    cairo_rectangle(cr, x + c["xoffset"].get<int>(), y + c["yoffset"].get<int>(),
                                    cw, chh);
                    cairo_clip(cr);
                    cairo_set_source_surface(cr, img.get(),
                                             x + c["xoffset"].get<int>() - c["x"].get<int>(),
                                             y + c["yoffset"].get<int>() - c["y"].get<int>());
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
                x += c["xadvance"].get<int>();
                prev = ch;
            }
            y += lineH + 14;
        }
    }
    cairo_destroy(cr);
    write(s.get(), out / "font_qv.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quivera-preview <asset folder> <preview folder> [seed]\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    // The default is fixed rather than taken from the clock, so runs without a seed give the same
    // figures as long as the catalogue and palettes stay the same.
    const uint32_t seed = argc > 3 ? uint32_t(std::stoul(argv[3])) : 7u;
    try {
        // The sections do not depend on each other's results, but an exception in one, such as a
        // malformed descriptor, skips those after it and returns 1. Pictures written before that
        // stay in the folder.
        previewSheets(assets, out);
        previewFolder(assets / "images", "images/ at 1x", 1.0, 2000, out / "images.png");
        previewFolder(assets / "catalog", "catalog/ parts at 1x (205 x 333 canvas)", 0.75, 1800,
                      out / "catalog_parts.png");
        previewFolder(assets / "catalog" / "icons", "catalog/icons/ at 1x", 1.0, 1400,
                      out / "catalog_icons.png");
        previewFigures(assets, out, seed);
        previewFont(assets, out);
    } catch (const std::exception& e) {
        std::cerr << "quivera-preview: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
