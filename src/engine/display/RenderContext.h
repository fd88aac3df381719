// Drawing in content coordinates onto an SDL renderer: the letter-box scale and offset, textured
// quads (with tint, opacity, additive blending and free corners) and filled polygons.
//
// Nothing reaches SDL while the tree is walked: every call is written into a RenderList, which
// replay() then sends. Between the two the list can be compared with the last frame shown (a
// still screen is not drawn again), and calls that would put nothing on screen are dropped:
// those outside the clip or the drawable, and those hidden under an opaque picture or box drawn
// later. Consecutive boxes of one colour go out as one call, and on GPU renderers so do
// consecutive pictures and shapes that share a texture, a blend and a clip (one geometry call).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/display/Affine.h"
#include "engine/display/Color.h"

namespace engine {

struct Texture;
class TextureCache;

// What one frame draws, in drawable pixels.
struct RenderList {
    enum class Kind : uint8_t { Copy, Box, Geometry };
    struct Command {
        Kind kind = Kind::Box;
        BlendMode blend = BlendMode::Normal;
        SDL_Color color{255, 255, 255, 255};
        uint64_t textureId = 0;          // 0: untextured
        SDL_Texture* texture = nullptr;  // valid only while the frame that recorded it is sent
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0, 0, 0, 0};                                             // Copy and Box
        int firstVertex = 0, numVertices = 0, firstIndex = 0, numIndices = 0;  // Geometry
        int clip = -1;                 // index into clips, -1 for none
        SDL_FRect bounds{0, 0, 0, 0};  // the box around what it touches
        bool opaque = false;           // every pixel of bounds is covered by an opaque one
        SDL_FRect cover{0, 0, 0, 0};   // else a part of it that is (w 0: none)
        SDL_FRect clear{0, 0, 0, 0};   // a part of it on whole pixels that draws nothing
        bool operator==(const Command& o) const;
    };
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clips;

    void clear();
    bool operator==(const RenderList& o) const;

    // The pixels that differ between the frame `before` showed and the one this list draws
    // (everything either list draws differently, in a w x h drawable), or nullopt when the
    // change cannot be told apart from a whole new frame (order changed, most of it moved).
    std::optional<SDL_Rect> damageSince(const RenderList& before, int w, int h) const;
    // The same change as up to `limit` boxes apart (none: nothing differs), so that changes far
    // from each other (two belts) are drawn again without the space between them; nullopt too
    // when the boxes cover more than `most` of the drawable.
    std::optional<std::vector<SDL_Rect>> damageBoxesSince(const RenderList& before, int w, int h,
                                                          size_t limit, double most = 0.6) const;

    // How many calls, from the first, end with the last veil over the whole w x h drawable (a
    // translucent box laid over everything below, as a modal overlay lays); 0 without one.
    size_t veilEnd(int w, int h) const;
    // Whether the first n calls of both lists draw the same (clips and geometry included).
    bool samePrefix(const RenderList& o, size_t n) const;
};

// Whether a box starts and ends on whole pixels, so that each pixel of it is all its own.
bool onWholePixels(const SDL_FRect& r);

// What sending a list cost.
struct RenderCounts {
    int commands = 0;   // recorded
    int drawCalls = 0;  // sent to SDL
    int culled = 0;     // dropped: outside the clip or the drawable
    int hidden = 0;     // dropped: under an opaque command drawn later
    int trimmed = 0;    // sent cut to the part that opaque commands drawn later leave showing
    double pixels = 0;  // area touched by the calls sent, in drawable pixels
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* r, float scale, float offsetX, float offsetY);

    // The drawable's size in pixels: calls wholly outside it are not recorded, so a change off
    // screen does not make a frame differ. Unset, nothing is dropped before replay().
    void setViewport(int pixelWidth, int pixelHeight) {
        m_viewW = pixelWidth, m_viewH = pixelHeight;
    }

    SDL_Renderer* sdl() const { return m_sdl; }

    // Whether pictures and shapes in a row that share a texture, a blend and a clip go out as
    // one geometry call, their tints and opacities in the vertices. Auto: on GPU renderers; not
    // on the software renderer, whose own copies are faster than its triangles and whose
    // pictures stay exactly as they were, nor on an OpenGL driver that draws on the processor
    // (llvmpipe), where the calls saved cost less than the pixels take longer.
    enum class Batching : uint8_t { Auto, On, Off };
    void setBatching(Batching b) { m_batching = b; }
    // Pixels per content point.
    float scale() const { return m_scale; }
    SDL_FPoint toPixels(Point p) const {
        return {m_offsetX + p.x * m_scale, m_offsetY + p.y * m_scale};
    }

    // Draws src (texture pixels) onto the quad whose corners are given in content coordinates:
    // top-left, bottom-left, bottom-right, top-right. `opaqueArea` (texture pixels, w 0: none)
    // stands for the texture's own opaque box when src is a frame of a sheet with its own;
    // `clearArea` (the same, w 0: none) for the frame's box of fully transparent pixels;
    // `visibleArea` (the same, w 0: all of src) for the box outside which the frame is fully
    // transparent: on a graphics-card renderer only that part is drawn, onto the matching part
    // of the quad (a particle's see-through corners cost the rasteriser as much as its middle).
    void drawTexture(const Texture& tex, const SDL_Rect& src, const Point corners[4],
                     const Color& color, BlendMode blend, const SDL_Rect* opaqueArea = nullptr,
                     const SDL_Rect* clearArea = nullptr, const SDL_Rect* visibleArea = nullptr);
    // An upright box in content coordinates (much faster than a polygon in software).
    void fillBox(const Bounds& box, const Color& color, BlendMode blend);
    // A convex polygon in content coordinates.
    void fillConvex(const std::vector<Point>& pts, const Color& color, BlendMode blend);
    // A ring between two polygons with the same number of points (a stroke).
    void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                  const Color& color, BlendMode blend);

    // Restricts drawing to a box (content coordinates) until the scope ends.
    class ClipScope {
    public:
        ClipScope(RenderContext& rc, const Bounds& box);
        ~ClipScope();

    private:
        RenderContext& m_rc;
        int m_prev;
    };

    // Whether a box of content coordinates can touch the drawable inside the present clip.
    bool canTouch(const Bounds& box) const;

    const RenderList& list() const { return m_list; }
    RenderList& list() { return m_list; }
    // Sends the recorded list to SDL onto a drawable of the given pixel size. With a region,
    // only that part is drawn again (cleared first unless an opaque call covers it).
    RenderCounts replay(int pixelWidth, int pixelHeight,
                        const std::optional<SDL_Rect>& region = std::nullopt) const;
    // The pixels replay() would fill, without sending anything.
    double pixelsToSend(int pixelWidth, int pixelHeight,
                        const std::optional<SDL_Rect>& region = std::nullopt) const;

    int quadsDrawn = 0;
    // Where objects that draw into textures of their own (text) make them.
    TextureCache* textures = nullptr;

private:
    void push(RenderList::Command c, const SDL_FRect& bounds);
    RenderCounts sendList(int pixelWidth, int pixelHeight, const std::optional<SDL_Rect>& region,
                          bool draw) const;
    SDL_Color colorOf(const Color& c) const;

    SDL_Renderer* m_sdl;
    // SDL's software renderer (or none): it steps through a scaled copy from its first pixel,
    // so a copy cut to a part of its picture would pick other pixels; it draws pictures whole.
    bool m_software;
    float m_scale, m_offsetX, m_offsetY;
    RenderList m_list;
    int m_clip = -1;
    int m_viewW = 0, m_viewH = 0;
    int m_culled = 0;
    Batching m_batching = Batching::Auto;
};

}  // namespace engine
