#include "Sheet.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "OpaqueBox.h"
#include "Packer.h"
#include "Raster.h"

namespace sheetbuild {

namespace fs = std::filesystem;

namespace {

// The tutorial sheet's "blank" frame is a single clear pixel; it needs no drawing.
constexpr const char* BLANK_FRAME = "blank";
constexpr int PADDING = 2;
// Cells a point of a frame's opaque box is found in: the finest scale drawn.
constexpr int CELLS = 4;

// Copies a frame's outermost pixels into half of the padding around it, so that a frame drawn
// stretched or between pixels samples its own edge instead of the clear gap (no light seams).
void extrudeEdges(cairo_surface_t* surface, int x, int y, int w, int h, int n) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int sw = cairo_image_surface_get_width(surface);
    const int sh = cairo_image_surface_get_height(surface);
    auto px = [&](int px_, int py_) {
        return reinterpret_cast<uint32_t*>(data + py_ * stride) + px_;
    };
    if (w <= 0 || h <= 0) return;
    for (int row = std::max(y - n, 0); row < std::min(y + h + n, sh); ++row) {
        const int srcRow = std::clamp(row, y, y + h - 1);
        for (int col = std::max(x - n, 0); col < std::min(x + w + n, sw); ++col) {
            if (row >= y && row < y + h && col >= x && col < x + w) continue;
            const int srcCol = std::clamp(col, x, x + w - 1);
            *px(col, row) = *px(srcCol, srcRow);
        }
    }
    cairo_surface_mark_dirty(surface);
}

struct Frame {
    std::string name;
    std::unique_ptr<SvgPicture> picture;  // null for an undrawn blank
    int width = 0, height = 0;
    Placement at;
    // A quarter of a point a cell: whether every scale drawn so far has it of full alpha, and
    // whether every scale has it fully transparent.
    std::vector<uint8_t> opaqueCells, clearCells;
    ContentBox opaque, clear, visible;
};

// The box of the cells that are not fully transparent at some scale; empty when none is.
ContentBox visibleBox(const Frame& f) {
    const int cw = f.width * CELLS, ch = f.height * CELLS;
    int x0 = cw, y0 = ch, x1 = 0, y1 = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (!f.clearCells[size_t(y) * cw + x]) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0 || y1 <= y0) return {};
    return ContentBox{double(x0) / CELLS, double(y0) / CELLS, double(x1) / CELLS,
                      double(y1) / CELLS};
}

// Keeps of a frame's cells those the surface drawn at `scale` has of full alpha, and of its
// clear cells those it has fully transparent.
void keepOpaqueCells(Frame& f, cairo_surface_t* surface, int scale) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int cw = f.width * CELLS, ch = f.height * CELLS;
    if (f.opaqueCells.empty()) f.opaqueCells.assign(size_t(cw) * ch, 1);
    if (f.clearCells.empty()) f.clearCells.assign(size_t(cw) * ch, 1);
    for (int y = 0; y < ch; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            data + size_t(f.at.y * scale + y * scale / CELLS) * stride);
        for (int x = 0; x < cw; ++x) {
            const uint32_t alpha = row[f.at.x * scale + x * scale / CELLS] >> 24;
            if (alpha != 255) f.opaqueCells[size_t(y) * cw + x] = 0;
            if (alpha != 0) f.clearCells[size_t(y) * cw + x] = 0;
        }
    }
}

}  // namespace

void buildSheet(const fs::path& sheetDir, const fs::path& outDir) {
    const std::string sheetName = sheetDir.filename().string();
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("sheet " + sheetName + ": " + why);
    };

    nlohmann::json layout;
    {
        std::ifstream in(sheetDir / "sheet.json");
        if (!in) fail("cannot open sheet.json");
        try {
            in >> layout;
        } catch (const std::exception& e) {
            fail(std::string("sheet.json is not valid JSON: ") + e.what());
        }
    }
    int contentW = 0, contentH = 0;
    std::vector<std::string> names;
    try {
        contentW = layout.at("sheetContentWidth").get<int>();
        contentH = layout.at("sheetContentHeight").get<int>();
        names = layout.at("frames").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        fail(std::string("sheet.json needs sheetContentWidth, sheetContentHeight and a list "
                         "of frame names: ") +
             e.what());
    }
    if (contentW <= 0 || contentH <= 0) fail("the content size must be positive");
    if (names.empty()) fail("sheet.json lists no frames");

    std::set<std::string> listed;
    for (const auto& n : names)
        if (!listed.insert(n).second) fail("frame \"" + n + "\" is listed twice");
    for (const auto& entry : fs::directory_iterator(sheetDir)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string stem = entry.path().stem().string();
        if (!listed.count(stem))
            fail("frame \"" + stem + "\" has an SVG but is not listed in sheet.json");
    }

    std::vector<Frame> frames;
    frames.reserve(names.size());
    for (const auto& n : names) {
        Frame f;
        f.name = n;
        const fs::path svg = sheetDir / (n + ".svg");
        if (fs::exists(svg)) {
            try {
                f.picture = std::make_unique<SvgPicture>(svg);
            } catch (const std::exception& e) {
                fail("frame \"" + n + "\": " + e.what());
            }
            f.width = f.picture->width();
            f.height = f.picture->height();
        } else if (n == BLANK_FRAME) {
            f.width = f.height = 1;
        } else {
            fail("frame \"" + n + "\" has no SVG (" + svg.string() + ")");
        }
        frames.push_back(std::move(f));
    }

    std::vector<PackItem> items;
    for (const auto& f : frames) items.push_back({f.name, f.width, f.height});
    std::vector<Placement> at;
    try {
        at = pack(items, contentW, contentH, PADDING);
    } catch (const PackError& e) {
        fail(e.what());
    }
    for (size_t i = 0; i < frames.size(); ++i) frames[i].at = at[i];

    fs::create_directories(outDir);
    for (int scale : {1, 2, 4}) {
        Surface s = newSurface(contentW * scale, contentH * scale);
        cairo_t* cr = cairo_create(s.get());
        for (const auto& f : frames) {
            if (!f.picture) continue;
            try {
                f.picture->draw(cr, f.at.x, f.at.y, scale);
            } catch (const std::exception& e) {
                cairo_destroy(cr);
                fail("frame \"" + f.name + "\": " + e.what());
            }
        }
        cairo_destroy(cr);
        for (const auto& f : frames)
            if (f.picture)
                extrudeEdges(s.get(), f.at.x * scale, f.at.y * scale, f.width * scale,
                             f.height * scale, PADDING * scale / 2);
        for (auto& f : frames)
            if (f.picture) keepOpaqueCells(f, s.get(), scale);
        const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
        writePng(s.get(), outDir / (sheetName + suffix + ".png"));
    }

    for (auto& f : frames) {
        if (f.opaqueCells.empty()) continue;
        const int cw = f.width * CELLS;
        auto largest = [&](const std::vector<uint8_t>& cells) {
            const PixelBox b = largestBox(
                cw, f.height * CELLS, [&](int x, int y) { return cells[size_t(y) * cw + x] != 0; });
            return ContentBox{double(b.x) / CELLS, double(b.y) / CELLS, double(b.x + b.w) / CELLS,
                              double(b.y + b.h) / CELLS};
        };
        f.opaque = largest(f.opaqueCells);
        f.clear = largest(f.clearCells);
        f.visible = visibleBox(f);
    }

    nlohmann::ordered_json data;
    data["sheetContentWidth"] = contentW;
    data["sheetContentHeight"] = contentH;
    data["frames"] = nlohmann::ordered_json::array();
    for (const auto& f : frames) {
        nlohmann::ordered_json fr;
        fr["name"] = f.name;
        fr["x"] = f.at.x;
        fr["y"] = f.at.y;
        fr["width"] = f.width;
        fr["height"] = f.height;
        // From the frame's corner, in points; absent when nothing of it is opaque.
        if (!f.opaque.empty())
            fr["opaque"] = {{"x", f.opaque.x0},
                            {"y", f.opaque.y0},
                            {"width", f.opaque.x1 - f.opaque.x0},
                            {"height", f.opaque.y1 - f.opaque.y0}};
        // The same for the largest box of fully transparent pixels (a tile's window).
        if (!f.clear.empty())
            fr["clear"] = {{"x", f.clear.x0},
                           {"y", f.clear.y0},
                           {"width", f.clear.x1 - f.clear.x0},
                           {"height", f.clear.y1 - f.clear.y0}};
        // The box outside which it is fully transparent at every scale (a particle's corners),
        // when that is less than the whole frame.
        if (!f.visible.empty() && (f.visible.x0 > 0 || f.visible.y0 > 0 || f.visible.x1 < f.width ||
                                   f.visible.y1 < f.height))
            fr["visible"] = {{"x", f.visible.x0},
                             {"y", f.visible.y0},
                             {"width", f.visible.x1 - f.visible.x0},
                             {"height", f.visible.y1 - f.visible.y0}};
        data["frames"].push_back(fr);
    }
    const fs::path json = outDir / (sheetName + ".json");
    fs::path tmp = json;
    tmp += ".tmp";
    {
        std::ofstream out(tmp);
        out << data.dump(2) << "\n";
        if (!out) fail("cannot write " + json.string());
    }
    fs::rename(tmp, json);
}

}  // namespace sheetbuild
