// A picture from a file or from a sheet frame, drawn at a size in points. Its four corners can be
// moved (path.x1..y4) to turn cards and doors in perspective.
#pragma once

#include <SDL2/SDL_rect.h>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Texture.h"

namespace engine {

// Corner offsets in points: 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right.
struct CornerOffsets {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    bool any() const { return x1 || y1 || x2 || y2 || x3 || y3 || x4 || y4; }
};

class Image : public DisplayObject {
public:
    // The whole texture at its natural size in points.
    explicit Image(TexturePtr texture);
    Image(TexturePtr texture, float w, float h);
    // A frame of a sheet at the frame's own size, or at w x h.
    Image(ImageSheetPtr sheet, int frame);
    Image(ImageSheetPtr sheet, int frame, float w, float h);

    CornerOffsets path;

    float width() const override { return m_width; }
    float height() const override { return m_height; }
    void setSize(float w, float h) override { m_width = w, m_height = h; }
    void draw(RenderContext& rc, const Affine& world, float alpha) const override;
    void forEachPicture(
        const std::function<void(const std::shared_ptr<Texture>&)>& f) const override;

    const TexturePtr& texture() const { return m_texture; }
    const ImageSheetPtr& sheet() const { return m_sheet; }
    int frame() const { return m_frame; }
    // Shows another frame of the same sheet (animated sprites); keeps the size.
    void setFrame(int frame);

private:
    TexturePtr m_texture;
    ImageSheetPtr m_sheet;
    int m_frame = 0;
    SDL_Rect m_src{0, 0, 0, 0};
    SDL_Rect m_opaque{0, 0, 0, 0};   // the frame's own opaque box, for a sheet frame
    SDL_Rect m_clear{0, 0, 0, 0};    // and its own fully transparent one
    SDL_Rect m_visible{0, 0, 0, 0};  // and the part outside which it is fully transparent
    float m_width = 0, m_height = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
