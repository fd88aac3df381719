#include "engine/display/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Texture.h"

namespace engine {

Texture::~Texture() {
    // After the renderer is gone SDL has already freed every texture it made.
    if (sdl && !m_alive.expired()) SDL_DestroyTexture(sdl);
}

namespace {
SDL_Color toSdl(const Color& c) {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}
SDL_BlendMode toSdl(BlendMode b) {
    return b == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
}  // namespace

void RenderContext::drawTexture(const Texture& tex, const SDL_Rect& src, const Point corners[4],
                                const Color& color, BlendMode blend) {
    if (!tex.sdl || color.a <= 0) return;
    ++quadsDrawn;
    SDL_SetTextureBlendMode(tex.sdl, toSdl(blend));
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i]);
    // An upright rectangle takes the fast copy; anything turned or skewed takes geometry.
    bool upright = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y &&
                   p[3].x > p[0].x && p[1].y > p[0].y;
    SDL_Color c = toSdl(color);
    if (upright) {
        SDL_SetTextureColorMod(tex.sdl, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex.sdl, c.a);
        SDL_FRect dst{p[0].x, p[0].y, p[3].x - p[0].x, p[1].y - p[0].y};
        SDL_RenderCopyF(m_sdl, tex.sdl, &src, &dst);
        return;
    }
    SDL_SetTextureColorMod(tex.sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.sdl, 255);
    float u0 = static_cast<float>(src.x) / tex.pixelWidth;
    float v0 = static_cast<float>(src.y) / tex.pixelHeight;
    float u1 = static_cast<float>(src.x + src.w) / tex.pixelWidth;
    float v1 = static_cast<float>(src.y + src.h) / tex.pixelHeight;
    // A parallelogram maps exactly onto two triangles. A trapezoid (a card or door turning) would
    // show a kink along the diagonal, so it is cut into a grid that follows its sides.
    float skew =
        std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) + std::fabs(p[0].y + p[2].y - p[1].y - p[3].y);
    int n = skew < 1.f ? 1 : 8;
    m_vertices.clear();
    m_indices.clear();
    for (int j = 0; j <= n; ++j) {
        float t = static_cast<float>(j) / n;
        // Down the left side (0 to 1) and the right side (3 to 2).
        SDL_FPoint l{p[0].x + (p[1].x - p[0].x) * t, p[0].y + (p[1].y - p[0].y) * t};
        SDL_FPoint r{p[3].x + (p[2].x - p[3].x) * t, p[3].y + (p[2].y - p[3].y) * t};
        for (int i = 0; i <= n; ++i) {
            float s2 = static_cast<float>(i) / n;
            SDL_FPoint q{l.x + (r.x - l.x) * s2, l.y + (r.y - l.y) * s2};
            m_vertices.push_back({q, c, {u0 + (u1 - u0) * s2, v0 + (v1 - v0) * t}});
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
            m_indices.insert(m_indices.end(), {a, d, e, a, e, b});
        }
    SDL_RenderGeometry(m_sdl, tex.sdl, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

void RenderContext::fillBox(const Bounds& box, const Color& color, BlendMode blend) {
    if (color.a <= 0) return;
    SDL_FPoint a = toPixels({box.xMin, box.yMin}), b = toPixels({box.xMax, box.yMax});
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawBlendMode(m_sdl, toSdl(blend));
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    SDL_RenderFillRectF(m_sdl, &r);
}

void RenderContext::fillConvex(const std::vector<Point>& pts, const Color& color, BlendMode blend) {
    if (pts.size() < 3 || color.a <= 0) return;
    SDL_Color c = toSdl(color);
    m_vertices.clear();
    m_indices.clear();
    // A fan around the centre: the slivers of a fan from a corner leave cracks in the software
    // rasteriser.
    Point mid{0, 0};
    for (const Point& pt : pts) mid.x += pt.x, mid.y += pt.y;
    mid.x /= pts.size(), mid.y /= pts.size();
    m_vertices.push_back({toPixels(mid), c, {0, 0}});
    for (const Point& pt : pts) m_vertices.push_back({toPixels(pt), c, {0, 0}});
    int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) m_indices.insert(m_indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    // Untextured geometry follows the draw blend mode, which is "none" by default.
    SDL_SetRenderDrawBlendMode(m_sdl, toSdl(blend));
    SDL_RenderGeometry(m_sdl, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

void RenderContext::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                             const Color& color, BlendMode blend) {
    size_t n = outer.size();
    if (n < 3 || inner.size() != n || color.a <= 0) return;
    SDL_Color c = toSdl(color);
    m_vertices.clear();
    m_indices.clear();
    for (size_t i = 0; i < n; ++i) {
        m_vertices.push_back({toPixels(outer[i]), c, {0, 0}});
        m_vertices.push_back({toPixels(inner[i]), c, {0, 0}});
    }
    // All outer triangles first, then all inner ones: SDL takes two triangles in a row that
    // make an upright rectangle for a filled rectangle, and gets the stroke's straight sides wrong.
    for (int half = 0; half < 2; ++half) {
        for (size_t i = 0; i < n; ++i) {
            int o0 = static_cast<int>(2 * i), i0 = o0 + 1;
            int o1 = static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
            if (half == 0)
                m_indices.insert(m_indices.end(), {o0, i0, o1});
            else
                m_indices.insert(m_indices.end(), {o1, i0, i1});
        }
    }
    SDL_SetRenderDrawBlendMode(m_sdl, toSdl(blend));
    SDL_RenderGeometry(m_sdl, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

RenderContext::ClipScope::ClipScope(RenderContext& rc, const Bounds& box) : m_rc(rc) {
    m_had = SDL_RenderIsClipEnabled(rc.m_sdl);
    SDL_RenderGetClipRect(rc.m_sdl, &m_prev);
    SDL_FPoint a = rc.toPixels({box.xMin, box.yMin});
    SDL_FPoint b = rc.toPixels({box.xMax, box.yMax});
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    if (m_had) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &m_prev, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    // An empty clip rectangle would mean "no clipping" to SDL; keep one pixel off screen instead.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(rc.m_sdl, &r);
}

RenderContext::ClipScope::~ClipScope() {
    SDL_RenderSetClipRect(m_rc.m_sdl, m_had ? &m_prev : nullptr);
}

}  // namespace engine
