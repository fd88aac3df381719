/*
 * Turns SVG sources into PNG pictures at one, two and four pixels a point. A loaded picture keeps
 * its librsvg handle and its size in whole points, and draw renders the vector source afresh at
 * the position and scale asked for, so one load serves every scale. renderImage chains the steps
 * for a single file, taking a new surface for each scale and handing it to writePng.
 */
#include "Raster.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

namespace sheetbuild {

namespace fs = std::filesystem;

SvgPicture::SvgPicture(const fs::path& file) : m_file(file) {
    GError* err = nullptr;
    m_handle = rsvg_handle_new_from_file(file.c_str(), &err);
    if (!m_handle) {
        std::string why = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error(file.string() + ": cannot read SVG: " + why);
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(m_handle, &w, &h) || w <= 0 || h <= 0) {
        // The destructor does not run when a constructor throws, so the handle has to be released
        // here.
        g_object_unref(m_handle);
        m_handle = nullptr;
        throw std::runtime_error(file.string() +
                                 ": the SVG needs unitless width and height attributes");
    }
    // A hair over a whole number is float noise, not a wish for an extra pixel.
    m_width = static_cast<int>(std::ceil(w - 1e-6));
    // For example 48.0000001 gives 48 points, while 48.2 gives 49.
    m_height = static_cast<int>(std::ceil(h - 1e-6));
}

SvgPicture::~SvgPicture() {
    if (m_handle) g_object_unref(m_handle);
}

void SvgPicture::draw(cairo_t* cr, int x, int y, int scale) const {
    cairo_save(cr);
    cairo_rectangle(cr, x * scale, y * scale, m_width * scale, m_height * scale);
    cairo_clip(cr);
    RsvgRectangle viewport{double(x * scale), double(y * scale), double(m_width * scale),
                           double(m_height * scale)};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(m_handle, cr, &viewport, &err);
    // Restoring before the error check drops the clip even when draw goes on to throw.
    cairo_restore(cr);
    if (!ok) {
        std::string why = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error(m_file.string() + ": cannot render: " + why);
    }
}

Surface newSurface(int width, int height) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports failure through the surface's status and does not return null, so the pointer
    // alone proves nothing.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot allocate a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " picture");
    return s;
}

void writePng(cairo_surface_t* surface, const fs::path& file) {
    cairo_surface_flush(surface);
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": cannot write PNG");
    fs::rename(tmp, file);
}

void renderImage(const fs::path& svg, const fs::path& outBase) {
    SvgPicture pic(svg);
    for (int scale : {1, 2, 4}) {
        Surface s = newSurface(pic.width() * scale, pic.height() * scale);
        cairo_t* cr = cairo_create(s.get());
        pic.draw(cr, 0, 0, scale);
        cairo_destroy(cr);
        fs::path out = outBase;
        out += scale == 1 ? ".png" : "@" + std::to_string(scale) + "x.png";
        writePng(s.get(), out);
    }
}

}  // namespace sheetbuild
