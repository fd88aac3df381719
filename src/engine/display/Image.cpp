/*
 * Shows a whole texture or one sheet frame as a four-cornered picture. The constructors take the
 * texture, wake it and settle the size; setFrame can then change the source rectangle and its
 * boxes without touching the size, and draw maps the corners and passes everything to the render
 * context.
 */
#include "engine/display/Image.h"

#include "engine/display/RenderContext.h"

namespace engine {

// Starts at size 0 x 0, which stays when there is no texture.
Image::Image(TexturePtr texture) : Image(texture, 0, 0) {
    if (m_texture) m_width = m_texture->contentWidth(), m_height = m_texture->contentHeight();
}

Image::Image(TexturePtr texture, float w, float h)
    : m_texture(std::move(texture)), m_width(w), m_height(h) {
    if (m_texture) m_src = {0, 0, m_texture->pixelWidth, m_texture->pixelHeight};
    // A picture at rest (only hidden screens held it) is decoded again for its new user.
    if (m_texture) m_texture->wake();
}

Image::Image(ImageSheetPtr sheet, int frame) : Image(sheet, frame, 0, 0) {
    if (const SheetFrame* f = m_sheet ? m_sheet->frame(frame) : nullptr)
        m_width = f->width, m_height = f->height;
}

Image::Image(ImageSheetPtr sheet, int frame, float w, float h)
    : m_sheet(std::move(sheet)), m_width(w), m_height(h) {
    if (m_sheet) m_texture = m_sheet->texture();
    if (m_texture) m_texture->wake();
    setFrame(frame);
}

void Image::setFrame(int frame) {
    // A frame number the sheet lacks keeps the frame shown before; during construction that leaves
    // frame 0 and empty rectangles.
    if (!m_sheet || !m_sheet->frame(frame)) return;
    m_frame = frame;
    m_src = m_sheet->pixelRect(frame);
    m_opaque = m_sheet->opaquePixelRect(frame);
    m_clear = m_sheet->clearPixelRect(frame);
    m_visible = m_sheet->visiblePixelRect(frame);
}

void Image::forEachPicture(const std::function<void(const std::shared_ptr<Texture>&)>& f) const {
    if (m_texture) f(m_texture);
}

void Image::draw(RenderContext& rc, const Affine& world, float a) const {
    if (!m_texture) return;
    Bounds b = localBounds();
    // The offsets are added before the world transform, so they scale and turn with the picture.
    Point corners[4] = {world.apply(b.xMin + path.x1, b.yMin + path.y1),
                        world.apply(b.xMin + path.x2, b.yMax + path.y2),
                        world.apply(b.xMax + path.x3, b.yMax + path.y3),
                        world.apply(b.xMax + path.x4, b.yMin + path.y4)};
    Color c = fillColor;
    c.a *= a;
    // Without a sheet the three boxes were never filled in, so null is passed instead of their
    // zeros.
    rc.drawTexture(*m_texture, m_src, corners, c, blendMode, m_sheet ? &m_opaque : nullptr,
                   m_sheet ? &m_clear : nullptr, m_sheet ? &m_visible : nullptr);
}

}  // namespace engine
