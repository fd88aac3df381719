// Loads an SVG source and draws it at a given scale into a cairo surface; the one place that
// talks to librsvg, shared by the sheet and image builders.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace sheetbuild {

class SvgPicture {
public:
    // Throws std::runtime_error naming the file when it cannot be read or has no size.
    explicit SvgPicture(const std::filesystem::path& file);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // Size in content points, rounded up to whole points.
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Draws the picture so its content box lands on (x, y, width, height) * scale of `cr`,
    // clipped to that box so nothing spills onto a neighbour.
    void draw(cairo_t* cr, int x, int y, int scale) const;

private:
    std::filesystem::path m_file;
    RsvgHandle* m_handle = nullptr;
    int m_width = 0;
    int m_height = 0;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A cleared ARGB surface of the given pixel size.
Surface newSurface(int width, int height);

// Writes the surface as PNG through a temporary file, so a failed build leaves no half picture.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

// Renders one SVG file into `<out>.png`, `<out>@2x.png` and `<out>@4x.png` (out has no suffix).
void renderImage(const std::filesystem::path& svg, const std::filesystem::path& outBase);

}  // namespace sheetbuild
