// Drawing in content coordinates onto an SDL renderer: the letter-box scale and offset, textured
// quads (with tint, opacity, additive blending and free corners) and filled polygons.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/display/Affine.h"
#include "engine/display/Color.h"

namespace engine {

struct Texture;
class TextureCache;

class RenderContext {
public:
    RenderContext(SDL_Renderer* r, float scale, float offsetX, float offsetY)
        : m_sdl(r), m_scale(scale), m_offsetX(offsetX), m_offsetY(offsetY) {}

    SDL_Renderer* sdl() const { return m_sdl; }
    // Pixels per content point.
    float scale() const { return m_scale; }
    SDL_FPoint toPixels(Point p) const {
        return {m_offsetX + p.x * m_scale, m_offsetY + p.y * m_scale};
    }

    // Draws src (texture pixels) onto the quad whose corners are given in content coordinates:
    // top-left, bottom-left, bottom-right, top-right.
    void drawTexture(const Texture& tex, const SDL_Rect& src, const Point corners[4],
                     const Color& color, BlendMode blend);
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
        bool m_had;
        SDL_Rect m_prev;
    };

    int quadsDrawn = 0;
    // Where objects that draw into textures of their own (text) make them.
    TextureCache* textures = nullptr;

private:
    SDL_Renderer* m_sdl;
    float m_scale, m_offsetX, m_offsetY;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
