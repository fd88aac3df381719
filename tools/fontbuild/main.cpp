// Draws the title font "qv": the 41 glyphs of Orbitron Black at 100 px laid out on a 1024 x 512
// page (white, and a blue twin), with @2x/@4x pages and BMFont-style descriptors. The pictures
// stop below the last row of glyphs: the rest of the page is empty, and a game that decodes
// and uploads it would pay for nothing. They are drawn at the size the game shows the font (it
// scales the charset by 0.6, so at 5/8 of the 1x, 2x and 4x sizes): larger pictures would only
// be shrunk on screen, at four times the memory.
//   quivera-fontbuild <Orbitron Black .ttf> <out/fonts>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Kerning.h"

namespace fs = std::filesystem;

namespace {

constexpr int SIZE = 100;
constexpr int PAGE_W = 1024, PAGE_H = 512;
// Fixed by the descriptor the game reads; not the font's own ascent.
constexpr int LINE_HEIGHT = 101, BASE = 75;
constexpr int SPACING = 2;
// The pictures' size against the descriptor's units: a little over the game's 0.6, so the page's
// width stays a whole number of pixels and a glyph's place in it lands on quarter pixels.
constexpr double DRAWN = 0.625;

std::string glyphSet() {
    std::string s = " !'+0123456789?";
    for (char c = 'A'; c <= 'Z'; ++c) s += c;
    return s;
}

struct Glyph {
    char c;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    explicit Face(const fs::path& ttf) {
        if (FT_Init_FreeType(&lib)) throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(lib, ttf.c_str(), 0, &face))
            throw std::runtime_error(ttf.string() + ": cannot open the font");
    }
    ~Face() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    // Unhinted, so the glyphs of every page are the same shapes as the 1x layout's, only
    // smaller or sharper. Stretched by (sx, sy) and moved by a fraction of a pixel (dx right,
    // dy down) before they are rasterised: see drawPage.
    FT_GlyphSlot render(char c, double pixels, double sx = 1, double sy = 1, double dx = 0,
                        double dy = 0) {
        FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixels * 64)), 72, 72);
        FT_Matrix stretch{FT_Fixed(std::lround(sx * 65536)), 0, 0,
                          FT_Fixed(std::lround(sy * 65536))};
        FT_Vector delta{FT_Pos(std::lround(dx * 64)), FT_Pos(std::lround(-dy * 64))};
        FT_Set_Transform(face, &stretch, &delta);
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING))
            throw std::runtime_error(std::string("the font has no glyph for '") + c + "'");
        return face->glyph;
    }
};

std::vector<Glyph> layOut(Face& font) {
    std::vector<Glyph> glyphs;
    int penX = 0, penY = 0, rowH = 0;
    for (char c : glyphSet()) {
        FT_GlyphSlot g = font.render(c, SIZE);
        Glyph gl;
        gl.c = c;
        gl.width = static_cast<int>(g->bitmap.width);
        gl.height = static_cast<int>(g->bitmap.rows);
        gl.xoffset = g->bitmap_left;
        gl.yoffset = BASE - g->bitmap_top;
        gl.xadvance = static_cast<int>(std::lround(g->advance.x / 64.0));
        if (gl.width > 0) {
            if (penX + gl.width > PAGE_W) {
                penX = 0;
                penY += rowH + SPACING;
                rowH = 0;
            }
            gl.x = penX;
            gl.y = penY;
            penX += gl.width + SPACING;
            rowH = std::max(rowH, gl.height);
            if (penY + gl.height > PAGE_H)
                throw std::runtime_error(std::string("glyph '") + c + "' does not fit the page");
        }
        glyphs.push_back(gl);
    }
    return glyphs;
}

// Blue runs from cyan at the cap top to a deep blue at the baseline.
void tint(bool blue, double t, double& r, double& g, double& b) {
    if (!blue) {
        r = g = b = 1.0;
        return;
    }
    t = std::clamp(t, 0.0, 1.0);
    r = (0x27 + (0x1d - 0x27) * t) / 255.0;
    g = (0xe1 + (0x4e - 0xe1) * t) / 255.0;
    b = (0xff + (0xd8 - 0xff) * t) / 255.0;
}

// The height of the page's pictures at 1x: the glyphs' rows and a spacing, in whole 8s.
int usedHeight(const std::vector<Glyph>& glyphs) {
    int bottom = 0;
    for (const auto& g : glyphs) bottom = std::max(bottom, g.y + g.height);
    return std::min(PAGE_H, (bottom + SPACING + 7) / 8 * 8);
}

void drawPage(Face& font, const std::vector<Glyph>& glyphs, double scale, bool blue,
              const fs::path& file) {
    const int sw = int(std::lround(PAGE_W * scale));
    const int sh = int(std::ceil(usedHeight(glyphs) * scale));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const auto& gl : glyphs) {
        if (gl.width == 0) continue;
        // The game cuts the glyph out by its rectangle scaled to the page and rounded to whole
        // pixels, then draws that onto the glyph's exact size. So the glyph is drawn to fill the
        // rounded rectangle as it fills its own: nothing is cut, and on screen it has its shape.
        const long cellX = std::lround(gl.x * scale), cellY = std::lround(gl.y * scale);
        const double sx = std::lround(gl.width * scale) / (gl.width * scale);
        const double sy = std::lround(gl.height * scale) / (gl.height * scale);
        // The pen's baseline origin in the page.
        const double x = cellX - gl.xoffset * scale * sx;
        const double y = cellY + (BASE - gl.yoffset) * scale * sy;
        const int ox = int(std::floor(x)), oy = int(std::floor(y));
        FT_GlyphSlot g = font.render(gl.c, SIZE * scale, sx, sy, x - ox, y - oy);
        const int left = ox + g->bitmap_left, top = oy - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = left + int(col), py = top + int(row);
                if (px < 0 || py < 0 || px >= sw || py >= sh) continue;
                const double a = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0;
                if (a == 0) continue;
                double r, gg, b;
                const double capTop = y - 72.0 * scale * sy;
                tint(blue, (py - capTop) / (72.0 * scale * sy), r, gg, b);
                uint32_t* p = reinterpret_cast<uint32_t*>(data + py * stride) + px;
                const auto ch = [&](double v) { return uint32_t(std::lround(v * a * 255)); };
                *p = (uint32_t(std::lround(a * 255)) << 24) | (ch(r) << 16) | (ch(gg) << 8) | ch(b);
            }
        }
    }
    cairo_surface_mark_dirty(s);
    fs::path tmp = file;
    tmp += ".tmp";
    const bool ok = cairo_surface_write_to_png(s, tmp.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) throw std::runtime_error(file.string() + ": cannot write PNG");
    fs::rename(tmp, file);
}

void writeDescriptor(const std::vector<Glyph>& glyphs, const std::string& image,
                     const fs::path& file) {
    using J = nlohmann::ordered_json;
    J info;
    info["face"] = "Orbitron-Black";
    info["file"] = image;
    info["size"] = SIZE;
    info["bold"] = 0;
    info["italic"] = 0;
    info["charset"] = "";
    info["unicode"] = 0;
    info["stretchH"] = 100;
    info["smooth"] = 1;
    info["aa"] = 1;
    info["padding"] = J::array({0, 0, 0, 0});
    info["spacing"] = SPACING;
    info["charsCount"] = glyphs.size();
    info["kerningsCounts"] = std::size(fontbuild::KERNING);
    info["lineHeight"] = LINE_HEIGHT;
    J common;
    common["lineHeight"] = LINE_HEIGHT;
    common["base"] = BASE;
    common["scaleW"] = PAGE_W;
    common["scaleH"] = PAGE_H;
    common["pages"] = 1;
    common["packed"] = 0;
    J chars = J::array();
    for (const auto& g : glyphs) {
        J c;
        c["id"] = int(g.c);
        c["x"] = g.x;
        c["y"] = g.y;
        c["width"] = g.width;
        c["height"] = g.height;
        c["xoffset"] = g.xoffset;
        c["yoffset"] = g.width ? g.yoffset : 0;
        c["xadvance"] = g.xadvance;
        c["page"] = 0;
        c["chnl"] = 0;
        c["letter"] = g.c == ' ' ? std::string("space") : std::string(1, g.c);
        chars.push_back(c);
    }
    J kerning = J::array();
    for (const auto& k : fontbuild::KERNING)
        kerning.push_back(
            {{"first", int(k.first)}, {"second", int(k.second)}, {"amount", k.amount}});
    J doc;
    doc["info"] = info;
    doc["common"] = common;
    doc["chars"] = chars;
    doc["kerning"] = kerning;
    std::ofstream(file) << doc.dump(2) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quivera-fontbuild <Orbitron Black .ttf> <out folder>\n";
        return 2;
    }
    try {
        Face font(argv[1]);
        const fs::path out = argv[2];
        fs::create_directories(out);
        const auto glyphs = layOut(font);
        for (int scale : {1, 2, 4}) {
            const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
            drawPage(font, glyphs, scale * DRAWN, false, out / ("qv_font_new" + suffix + ".png"));
            drawPage(font, glyphs, scale * DRAWN, true, out / ("qv_font_blue" + suffix + ".png"));
        }
        writeDescriptor(glyphs, "fonts/qv_font_new.png", out / "qv_font_new.json");
        writeDescriptor(glyphs, "fonts/qv_font_blue.png", out / "qv_font.json");
    } catch (const std::exception& e) {
        std::cerr << "quivera-fontbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
