#include "engine/display/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/display/Texture.h"

namespace engine {

Texture::~Texture() {
    // After the renderer is gone SDL has already freed every texture it made.
    if (sdl && !m_alive.expired()) SDL_DestroyTexture(sdl);
}

namespace {
SDL_BlendMode toSdl(BlendMode b) {
    return b == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A box in pixels as edges; empty when xMax <= xMin or yMax <= yMin.
struct Box {
    float xMin, yMin, xMax, yMax;
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    float area() const { return empty() ? 0 : (xMax - xMin) * (yMax - yMin); }
    Box operator&(const Box& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    bool inside(const Box& o) const {
        return xMin >= o.xMin && yMin >= o.yMin && xMax <= o.xMax && yMax <= o.yMax;
    }
    static Box of(const SDL_FRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
    static Box of(const SDL_Rect& r) {
        return {float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)};
    }
};

SDL_FRect boundsOf(const SDL_FPoint* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a command drawn through a smaller clip gives the same pixels where it still draws: a
// box does, and so does anything a graphics card draws (its clip only drops fragments). The
// software renderer samples a scaled copy anew from the clipped part (it rounds differently),
// so there only a picture copied pixel for pixel is cut, and geometry is left alone.
bool cuttable(const RenderList::Command& c, bool software) {
    if (c.kind == RenderList::Kind::Box) return true;
    if (!software) return true;
    if (c.kind != RenderList::Kind::Copy) return false;
    return c.dst.w == float(c.src.w) && c.dst.h == float(c.src.h) &&
           c.dst.x == std::floor(c.dst.x) && c.dst.y == std::floor(c.dst.y);
}

// Whether the renderer's OpenGL driver draws on the processor (Mesa's llvmpipe or softpipe).
// There a joined run costs more than the calls it saves, measured on Fashion's heap: its pixels
// are the cost, and they take longer with the tints carried in the vertices.
bool drawsOnProcessor(SDL_Renderer* r, const SDL_RendererInfo& info) {
    // Asked of the renderer's kind first: a renderer made where a freed one was may be of
    // another kind at the same address.
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (std::strncmp(info.name, "opengl", 6) != 0 || !context) return false;
    static SDL_Renderer* asked = nullptr;
    static SDL_GLContext askedContext = nullptr;
    static bool answer = false;
    if (r == asked && context == askedContext) return answer;
    asked = r, askedContext = context;
    answer = false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return answer;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    answer = driver.find("llvmpipe") != driver.npos || driver.find("softpipe") != driver.npos;
    return answer;
}

// What of a copy's covered box the software renderer fills: it rounds the copy's corner and its
// size down apart (100.5 wide 200.7 fills 100 to 300), and a scaled copy's texels land a pixel
// or so off where the size was rounded, so the opaque part of a picture is taken a pixel in.
Box drawnBy(const RenderList::Command& c, const Box& covered) {
    const float x0 = std::trunc(c.dst.x), y0 = std::trunc(c.dst.y);
    Box drawn{x0, y0, x0 + std::trunc(c.dst.w), y0 + std::trunc(c.dst.h)};
    if (drawn.xMax - drawn.xMin == c.dst.w && drawn.yMax - drawn.yMin == c.dst.h && x0 == c.dst.x &&
        y0 == c.dst.y)
        return covered;
    if (c.opaque) return covered & drawn;
    return Box{covered.xMin + 1, covered.yMin + 1, covered.xMax - 1, covered.yMax - 1} & drawn;
}

bool pixelForPixel(const RenderList::Command& c) {
    return c.dst.w == float(c.src.w) && c.dst.h == float(c.src.h);
}

// What of a box the covered boxes leave showing, as boxes apart: the box is cut into bands at
// the covered boxes' top and bottom edges, each band into the runs between the covered boxes that
// span it, and a run goes on down while the band below has the same one. A grid of tiles leaves
// a band per row of gaps and a run per gap between them. Only covered boxes that take a good bite
// (at least 64 x 64 pixels) count; past 64 pieces the smallest bites are let go. A covered box is
// taken a pixel in from each side: the software renderer rounds a scaled copy's box down, which
// may leave its last row or column to what lies below.
Box biteOf(const Box& wide, const Box& whole) {
    return Box{wide.xMin + 1, wide.yMin + 1, wide.xMax - 1, wide.yMax - 1} & whole;
}

bool bitesInto(const Box& whole, const std::vector<Box>& covered) {
    return std::any_of(covered.begin(), covered.end(),
                       [&](const Box& c) { return biteOf(c, whole).area() >= 64 * 64; });
}

std::vector<Box> without(const Box& whole, const std::vector<Box>& covered) {
    constexpr size_t MOST_PIECES = 64;
    std::vector<Box> bites;
    for (const Box& wide : covered) {
        const Box c = biteOf(wide, whole);
        if (c.area() >= 64 * 64) bites.push_back(c);
    }
    if (bites.empty()) return {whole};
    // The largest bites first, so that small ones (a row of buttons) are the ones let go.
    std::stable_sort(bites.begin(), bites.end(),
                     [](const Box& a, const Box& b) { return a.area() > b.area(); });
    std::vector<Box> pieces;
    std::vector<float> edges;
    std::vector<std::pair<float, float>> spans;
    std::vector<size_t> open, nowOpen;
    for (;;) {
        pieces.clear(), open.clear();
        edges = {whole.yMin, whole.yMax};
        for (const Box& b : bites) edges.insert(edges.end(), {b.yMin, b.yMax});
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (size_t e = 0; e + 1 < edges.size(); ++e) {
            const float y0 = edges[e], y1 = edges[e + 1];
            spans.clear();
            for (const Box& b : bites)
                if (b.yMin <= y0 && b.yMax >= y1) spans.emplace_back(b.xMin, b.xMax);
            std::sort(spans.begin(), spans.end());
            nowOpen.clear();
            auto run = [&](float x0, float x1) {
                if (x1 <= x0) return;
                for (size_t i : open)
                    if (pieces[i].xMin == x0 && pieces[i].xMax == x1) {
                        pieces[i].yMax = y1;
                        nowOpen.push_back(i);
                        return;
                    }
                nowOpen.push_back(pieces.size());
                pieces.push_back({x0, y0, x1, y1});
            };
            float x = whole.xMin;
            for (const auto& [from, to] : spans) {
                run(x, from);
                x = std::max(x, to);
            }
            run(x, whole.xMax);
            open.swap(nowOpen);
        }
        if (pieces.size() <= MOST_PIECES) return pieces;
        bites.pop_back();
    }
}

// An upright quad over `at` showing the texels u0..u1, v0..v1, as two triangles sharing their
// diagonal, added to a run of geometry.
void addQuad(std::vector<SDL_Vertex>& vs, std::vector<int>& is, const Box& at, SDL_Color tint,
             float u0, float v0, float u1, float v1) {
    const int base = static_cast<int>(vs.size());
    vs.insert(vs.end(), {{{at.xMin, at.yMin}, tint, {u0, v0}},
                         {{at.xMax, at.yMin}, tint, {u1, v0}},
                         {{at.xMin, at.yMax}, tint, {u0, v1}},
                         {{at.xMax, at.yMax}, tint, {u1, v1}}});
    is.insert(is.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

// Joins two covered boxes when together they make one box (a wall above a floor).
bool merge(Box& a, const Box& b) {
    if (b.inside(a)) return true;
    if (a.inside(b)) {
        a = b;
        return true;
    }
    if (a.xMin == b.xMin && a.xMax == b.xMax && b.yMin <= a.yMax && b.yMax >= a.yMin) {
        a.yMin = std::min(a.yMin, b.yMin), a.yMax = std::max(a.yMax, b.yMax);
        return true;
    }
    if (a.yMin == b.yMin && a.yMax == b.yMax && b.xMin <= a.xMax && b.xMax >= a.xMin) {
        a.xMin = std::min(a.xMin, b.xMin), a.xMax = std::max(a.xMax, b.xMax);
        return true;
    }
    return false;
}
}  // namespace

bool onWholePixels(const SDL_FRect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
           r.h == std::floor(r.h);
}

bool RenderList::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && same(color, o.color) && textureId == o.textureId &&
           same(src, o.src) && same(dst, o.dst) && firstVertex == o.firstVertex &&
           numVertices == o.numVertices && firstIndex == o.firstIndex &&
           numIndices == o.numIndices && clip == o.clip;
}

void RenderList::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    clips.clear();
}

bool RenderList::operator==(const RenderList& o) const {
    if (commands != o.commands || indices != o.indices) return false;
    if (clips.size() != o.clips.size() || vertices.size() != o.vertices.size()) return false;
    for (size_t i = 0; i < clips.size(); ++i)
        if (!same(clips[i], o.clips[i])) return false;
    // SDL_Vertex is floats and bytes with no padding.
    return vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                           vertices.size() * sizeof(SDL_Vertex)) == 0;
}

namespace {
// Whether command i of a draws exactly as command j of b, clip and geometry included.
bool sameCall(const RenderList& a, size_t i, const RenderList& b, size_t j) {
    const auto& x = a.commands[i];
    const auto& y = b.commands[j];
    if (x.kind != y.kind || x.blend != y.blend || !same(x.color, y.color) ||
        x.textureId != y.textureId || !same(x.src, y.src) || !same(x.dst, y.dst) ||
        x.numVertices != y.numVertices || x.numIndices != y.numIndices)
        return false;
    if ((x.clip < 0) != (y.clip < 0)) return false;
    if (x.clip >= 0 && !same(a.clips[x.clip], b.clips[y.clip])) return false;
    if (x.numVertices && std::memcmp(&a.vertices[x.firstVertex], &b.vertices[y.firstVertex],
                                     x.numVertices * sizeof(SDL_Vertex)) != 0)
        return false;
    return std::equal(a.indices.begin() + x.firstIndex,
                      a.indices.begin() + x.firstIndex + x.numIndices,
                      b.indices.begin() + y.firstIndex);
}

uint64_t hashOf(const RenderList::Command& c) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&c.textureId, sizeof c.textureId);
    mix(&c.color, sizeof c.color);
    mix(&c.bounds, sizeof c.bounds);
    mix(&c.src, sizeof c.src);
    return h;
}

Box reachOf(const RenderList& l, const RenderList::Command& c, const Box& screen) {
    Box b = Box::of(c.bounds) & screen;
    if (c.clip >= 0) b = b & Box::of(l.clips[c.clip]);
    return b;
}
}  // namespace

namespace {
// Adds a changed box to a few damaged ones: into one it overlaps or lies close to (joining costs
// fewer pixels than the two apart), else apart; past the limit the two whose join adds the
// fewest pixels become one. Joins that make boxes overlap others are joined too.
void addDamage(std::vector<Box>& boxes, const Box& b, size_t limit) {
    if (b.empty()) return;
    auto join = [](const Box& x, const Box& y) {
        return Box{std::min(x.xMin, y.xMin), std::min(x.yMin, y.yMin), std::max(x.xMax, y.xMax),
                   std::max(x.yMax, y.yMax)};
    };
    auto added = [&](const Box& x, const Box& y) {
        return join(x, y).area() - x.area() - y.area() + (x & y).area();
    };
    boxes.push_back(b);
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < boxes.size() && !again; ++i)
            for (size_t j = i + 1; j < boxes.size() && !again; ++j)
                if (!(boxes[i] & boxes[j]).empty() || added(boxes[i], boxes[j]) <= 0) {
                    boxes[i] = join(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    again = true;
                }
        if (!again && boxes.size() > limit) {
            size_t bi = 0, bj = 1;
            float best = added(boxes[0], boxes[1]);
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    if (float a = added(boxes[i], boxes[j]); a < best) best = a, bi = i, bj = j;
            boxes[bi] = join(boxes[bi], boxes[bj]);
            boxes.erase(boxes.begin() + static_cast<long>(bj));
            again = true;
        }
    }
}
}  // namespace

std::optional<std::vector<SDL_Rect>> RenderList::damageBoxesSince(const RenderList& before, int w,
                                                                  int h, size_t limit,
                                                                  double most) const {
    const Box screen{0, 0, float(w), float(h)};
    limit = std::max<size_t>(limit, 1);
    // Calls of the old frame by their hash, to pair each new call with an old one that draws
    // the same; what is left unpaired on either side is the damage.
    std::vector<std::pair<uint64_t, size_t>> old;
    old.reserve(before.commands.size());
    for (size_t i = 0; i < before.commands.size(); ++i)
        old.push_back({hashOf(before.commands[i]), i});
    std::sort(old.begin(), old.end());
    std::vector<char> paired(before.commands.size(), 0);
    std::vector<Box> damage;
    long lastPaired = -1;
    for (size_t j = 0; j < commands.size(); ++j) {
        uint64_t hj = hashOf(commands[j]);
        auto it = std::lower_bound(old.begin(), old.end(), std::make_pair(hj, size_t{0}));
        long match = -1;
        for (; it != old.end() && it->first == hj; ++it) {
            size_t i = it->second;
            if (paired[i] || !sameCall(before, i, *this, j)) continue;
            match = static_cast<long>(i);
            if (match > lastPaired) break;  // the first that keeps the order
        }
        if (match < 0) {
            addDamage(damage, reachOf(*this, commands[j], screen), limit);
            continue;
        }
        // Two calls that swapped places change what is on top where they overlap.
        if (match < lastPaired) return std::nullopt;
        paired[match] = 1;
        lastPaired = match;
    }
    for (size_t i = 0; i < before.commands.size(); ++i)
        if (!paired[i]) addDamage(damage, reachOf(before, before.commands[i], screen), limit);
    std::vector<SDL_Rect> out;
    double area = 0;
    for (const Box& d : damage) {
        SDL_Rect r{static_cast<int>(std::floor(d.xMin)), static_cast<int>(std::floor(d.yMin)), 0,
                   0};
        r.w = static_cast<int>(std::ceil(d.xMax)) - r.x;
        r.h = static_cast<int>(std::ceil(d.yMax)) - r.y;
        area += double(r.w) * r.h;
        out.push_back(r);
    }
    // Most of the screen: drawing it whole costs no more.
    if (area > most * double(w) * h) return std::nullopt;
    return out;
}

std::optional<SDL_Rect> RenderList::damageSince(const RenderList& before, int w, int h) const {
    auto boxes = damageBoxesSince(before, w, h, 1);
    if (!boxes) return std::nullopt;
    return boxes->empty() ? SDL_Rect{0, 0, 0, 0} : boxes->front();
}

size_t RenderList::veilEnd(int w, int h) const {
    for (size_t k = commands.size(); k-- > 0;) {
        const Command& c = commands[k];
        if (c.kind != Kind::Box || c.blend != BlendMode::Normal || c.color.a == 255 ||
            c.color.a == 0)
            continue;
        Box reach = Box::of(c.bounds);
        if (c.clip >= 0) reach = reach & Box::of(clips[c.clip]);
        if (Box{0, 0, float(w), float(h)}.inside(reach)) return k + 1;
    }
    return 0;
}

bool RenderList::samePrefix(const RenderList& o, size_t n) const {
    if (commands.size() < n || o.commands.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!sameCall(*this, i, o, i)) return false;
    return true;
}

SDL_Color RenderContext::colorOf(const Color& c) const {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

void RenderContext::push(RenderList::Command c, const SDL_FRect& bounds) {
    if (m_viewW > 0 && m_viewH > 0) {
        Box reach = Box::of(bounds) & Box{0, 0, float(m_viewW), float(m_viewH)};
        if (m_clip >= 0) reach = reach & Box::of(m_list.clips[m_clip]);
        if (reach.empty()) {
            ++m_culled;
            // Its vertices are not needed either.
            if (c.kind == RenderList::Kind::Geometry) {
                m_list.vertices.resize(c.firstVertex);
                m_list.indices.resize(c.firstIndex);
            }
            return;
        }
    }
    c.clip = m_clip;
    c.bounds = bounds;
    m_list.commands.push_back(c);
}

namespace {
// The pixels of a copy of src onto dst that only texels of a clear box land on: a texel in from
// any side inside the texture (a filtered copy blends each pixel with its neighbours), rounded
// in to whole pixels. Fully transparent texels blended normally leave those pixels as they are.
SDL_FRect clearPart(const SDL_Rect& clear, const SDL_Rect& src, const SDL_FRect& dst, int textureW,
                    int textureH) {
    float x0 = std::max(clear.x, src.x), y0 = std::max(clear.y, src.y);
    float x1 = std::min(clear.x + clear.w, src.x + src.w);
    float y1 = std::min(clear.y + clear.h, src.y + src.h);
    if (x0 > 0) x0 += 1;
    if (y0 > 0) y0 += 1;
    if (x1 < textureW) x1 -= 1;
    if (y1 < textureH) y1 -= 1;
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    const float sx = dst.w / src.w, sy = dst.h / src.h;
    const float left = std::ceil(dst.x + (x0 - src.x) * sx),
                top = std::ceil(dst.y + (y0 - src.y) * sy);
    const float right = std::floor(dst.x + (x1 - src.x) * sx),
                bottom = std::floor(dst.y + (y1 - src.y) * sy);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* r, float scale, float offsetX, float offsetY)
    : m_sdl(r), m_scale(scale), m_offsetX(offsetX), m_offsetY(offsetY) {
    SDL_RendererInfo info{};
    m_software =
        !m_sdl || (SDL_GetRendererInfo(m_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
}

void RenderContext::drawTexture(const Texture& tex, const SDL_Rect& src, const Point corners[4],
                                const Color& color, BlendMode blend, const SDL_Rect* opaqueArea,
                                const SDL_Rect* clearArea, const SDL_Rect* visibleArea) {
    // Its opacity rounds to nothing: the call would leave every pixel as it was.
    if (color.a <= 0 || colorOf(color).a == 0 || !tex.ready()) return;
    ++quadsDrawn;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i]);
    // A picture stored trimmed, or a frame with see-through margins: only the part of src that
    // can show is drawn, onto the matching part of the quad, the rest being transparent.
    const SDL_Rect kept = tex.stored();
    SDL_Rect part = src;
    SDL_FPoint q[4] = {p[0], p[1], p[2], p[3]};
    if (tex.storedW > 0 && !SDL_IntersectRect(&src, &kept, &part)) return;
    if (visibleArea && visibleArea->w > 0 && visibleArea->h > 0 && !m_software) {
        SDL_Rect shows;
        if (!SDL_IntersectRect(&part, visibleArea, &shows)) return;
        part = shows;
    }
    if (part.x != src.x || part.y != src.y || part.w != src.w || part.h != src.h) {
        const float u0 = float(part.x - src.x) / src.w, u1 = float(part.x + part.w - src.x) / src.w;
        const float v0 = float(part.y - src.y) / src.h, v1 = float(part.y + part.h - src.y) / src.h;
        // The quad's own map from (u, v) in the picture drawn to pixels.
        auto at = [&](float u, float v) {
            const SDL_FPoint top{p[0].x + (p[3].x - p[0].x) * u, p[0].y + (p[3].y - p[0].y) * u};
            const SDL_FPoint bottom{p[1].x + (p[2].x - p[1].x) * u, p[1].y + (p[2].y - p[1].y) * u};
            return SDL_FPoint{top.x + (bottom.x - top.x) * v, top.y + (bottom.y - top.y) * v};
        };
        q[0] = at(u0, v0), q[1] = at(u0, v1), q[2] = at(u1, v1), q[3] = at(u1, v0);
    }
    const SDL_Rect stored{part.x - kept.x, part.y - kept.y, part.w, part.h};
    const float storedW = float(kept.w), storedH = float(kept.h);
    RenderList::Command c;
    c.blend = blend;
    c.textureId = tex.id;
    c.texture = tex.sdl;
    c.src = stored;
    c.color = colorOf(color);
    // An upright rectangle takes the fast copy; anything turned or skewed takes geometry.
    bool upright = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y &&
                   p[3].x > p[0].x && p[1].y > p[0].y;
    if (upright) {
        c.kind = RenderList::Kind::Copy;
        // The whole quad, for the opaque part (in the picture's own pixels, as src is).
        c.dst = {p[0].x, p[0].y, p[3].x - p[0].x, p[1].y - p[0].y};
        c.opaque = tex.opaque && c.color.a == 255 && blend == BlendMode::Normal;
        const SDL_Rect o = opaqueArea && opaqueArea->w > 0
                               ? *opaqueArea
                               : SDL_Rect{tex.opaqueX, tex.opaqueY, tex.opaqueW, tex.opaqueH};
        if (!c.opaque && o.w > 0 && c.color.a == 255 && blend == BlendMode::Normal && src.w > 0 &&
            src.h > 0) {
            // The opaque middle of the picture, within the part drawn, one texel in from any
            // edge inside the texture (a filtered copy blends each pixel with its neighbours;
            // at the texture's own edges it repeats the edge).
            float x0 = std::max(o.x, src.x), y0 = std::max(o.y, src.y);
            float x1 = std::min(o.x + o.w, src.x + src.w);
            float y1 = std::min(o.y + o.h, src.y + src.h);
            if (x0 > 0) x0 += 1;
            if (y0 > 0) y0 += 1;
            if (x1 < tex.pixelWidth) x1 -= 1;
            if (y1 < tex.pixelHeight) y1 -= 1;
            if (x1 > x0 && y1 > y0) {
                float sx = c.dst.w / src.w, sy = c.dst.h / src.h;
                c.cover = {c.dst.x + (x0 - src.x) * sx, c.dst.y + (y0 - src.y) * sy, (x1 - x0) * sx,
                           (y1 - y0) * sy};
            }
        }
        if (clearArea && clearArea->w > 0 && blend == BlendMode::Normal && src.w > 0 && src.h > 0)
            c.clear = clearPart(*clearArea, src, c.dst, tex.pixelWidth, tex.pixelHeight);
        c.dst = {q[0].x, q[0].y, q[3].x - q[0].x, q[1].y - q[0].y};
        push(c, c.dst);
        return;
    }
    // A parallelogram maps exactly onto two triangles. A trapezoid (a card or door turning) would
    // show a kink along the diagonal, so it is cut into a grid that follows its sides.
    float skew =
        std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) + std::fabs(p[0].y + p[2].y - p[1].y - p[3].y);
    int n = skew < 1.f ? 1 : 8;
    // Geometry is not tinted through the texture, so it goes white and the vertices carry it.
    const bool cut = part.x != src.x || part.y != src.y || part.w != src.w || part.h != src.h;
    if (n == 1)
        for (int i = 0; i < 4; ++i) p[i] = q[i];
    auto& vs = m_list.vertices;
    auto& is = m_list.indices;
    c.kind = RenderList::Kind::Geometry;
    c.firstVertex = static_cast<int>(vs.size());
    c.firstIndex = static_cast<int>(is.size());
    // The grid's points, in pixels and in the picture's own pixels.
    std::vector<SDL_FPoint> at, texel;
    for (int j = 0; j <= n; ++j) {
        float t = static_cast<float>(j) / n;
        // Down the left side (0 to 1) and the right side (3 to 2).
        SDL_FPoint l{p[0].x + (p[1].x - p[0].x) * t, p[0].y + (p[1].y - p[0].y) * t};
        SDL_FPoint r{p[3].x + (p[2].x - p[3].x) * t, p[3].y + (p[2].y - p[3].y) * t};
        const SDL_Rect& from = n == 1 ? part : src;
        for (int i = 0; i <= n; ++i) {
            float s2 = static_cast<float>(i) / n;
            at.push_back({l.x + (r.x - l.x) * s2, l.y + (r.y - l.y) * s2});
            texel.push_back({from.x + from.w * s2, from.y + from.h * t});
        }
    }
    auto vertex = [&](SDL_FPoint pos, SDL_FPoint tx) {
        vs.push_back({pos, c.color, {(tx.x - kept.x) / storedW, (tx.y - kept.y) / storedH}});
    };
    std::vector<int> triangles;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
            triangles.insert(triangles.end(), {a, d, e, a, e, b});
        }
    if (n == 1 || !cut) {
        for (size_t k = 0; k < at.size(); ++k) vertex(at[k], texel[k]);
        for (int k : triangles) is.push_back(k);
    } else {
        // A grid over the kept part alone would bend elsewhere than the whole one: each of the
        // whole grid's triangles is cut to the kept part, so every pixel keeps its texel.
        struct Corner {
            SDL_FPoint pos, tx;
        };
        const float lo[2] = {float(part.x), float(part.y)};
        const float hi[2] = {float(part.x + part.w), float(part.y + part.h)};
        std::vector<Corner> poly, next;
        for (size_t k = 0; k < triangles.size(); k += 3) {
            poly.clear();
            for (size_t m = 0; m < 3; ++m)
                poly.push_back({at[triangles[k + m]], texel[triangles[k + m]]});
            for (int side = 0; side < 4 && !poly.empty(); ++side) {
                const int axis = side % 2;
                const bool low = side < 2;
                auto inside = [&](const Corner& v) {
                    const float x = axis ? v.tx.y : v.tx.x;
                    return low ? x >= lo[axis] : x <= hi[axis];
                };
                next.clear();
                for (size_t m = 0; m < poly.size(); ++m) {
                    const Corner& u = poly[m];
                    const Corner& w = poly[(m + 1) % poly.size()];
                    if (inside(u)) next.push_back(u);
                    if (inside(u) != inside(w)) {
                        const float edge = low ? lo[axis] : hi[axis];
                        const float ua = axis ? u.tx.y : u.tx.x, wa = axis ? w.tx.y : w.tx.x;
                        const float f = (edge - ua) / (wa - ua);
                        next.push_back(
                            {{u.pos.x + (w.pos.x - u.pos.x) * f, u.pos.y + (w.pos.y - u.pos.y) * f},
                             {u.tx.x + (w.tx.x - u.tx.x) * f, u.tx.y + (w.tx.y - u.tx.y) * f}});
                    }
                }
                std::swap(poly, next);
            }
            if (poly.size() < 3) continue;
            const int base = static_cast<int>(vs.size()) - c.firstVertex;
            for (const Corner& v : poly) vertex(v.pos, v.tx);
            for (size_t m = 1; m + 1 < poly.size(); ++m)
                is.insert(is.end(), {base, base + int(m), base + int(m) + 1});
        }
    }
    c.numVertices = static_cast<int>(vs.size()) - c.firstVertex;
    c.numIndices = static_cast<int>(is.size()) - c.firstIndex;
    push(c, boundsOf(p, 4));
}

void RenderContext::fillBox(const Bounds& box, const Color& color, BlendMode blend) {
    if (color.a <= 0) return;
    SDL_FPoint a = toPixels({box.xMin, box.yMin}), b = toPixels({box.xMax, box.yMax});
    RenderList::Command c;
    c.kind = RenderList::Kind::Box;
    c.blend = blend;
    c.color = colorOf(color);
    c.dst = {a.x, a.y, b.x - a.x, b.y - a.y};
    c.opaque = c.color.a == 255 && blend == BlendMode::Normal;
    push(c, c.dst);
}

void RenderContext::fillConvex(const std::vector<Point>& pts, const Color& color, BlendMode blend) {
    if (pts.size() < 3 || color.a <= 0) return;
    RenderList::Command c;
    c.kind = RenderList::Kind::Geometry;
    c.blend = blend;
    c.color = colorOf(color);
    auto& vs = m_list.vertices;
    auto& is = m_list.indices;
    c.firstVertex = static_cast<int>(vs.size());
    c.firstIndex = static_cast<int>(is.size());
    // A fan around the centre: the slivers of a fan from a corner leave cracks in the software
    // rasteriser.
    Point mid{0, 0};
    for (const Point& pt : pts) mid.x += pt.x, mid.y += pt.y;
    mid.x /= pts.size(), mid.y /= pts.size();
    vs.push_back({toPixels(mid), c.color, {0, 0}});
    for (const Point& pt : pts) vs.push_back({toPixels(pt), c.color, {0, 0}});
    int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) is.insert(is.end(), {0, 1 + i, 1 + (i + 1) % n});
    c.numVertices = n + 1;
    c.numIndices = 3 * n;
    std::vector<SDL_FPoint> corner(n);
    for (int i = 0; i < n; ++i) corner[i] = vs[c.firstVertex + 1 + i].position;
    push(c, boundsOf(corner.data(), n));
}

void RenderContext::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                             const Color& color, BlendMode blend) {
    size_t n = outer.size();
    if (n < 3 || inner.size() != n || color.a <= 0) return;
    RenderList::Command c;
    c.kind = RenderList::Kind::Geometry;
    c.blend = blend;
    c.color = colorOf(color);
    auto& vs = m_list.vertices;
    auto& is = m_list.indices;
    c.firstVertex = static_cast<int>(vs.size());
    c.firstIndex = static_cast<int>(is.size());
    std::vector<SDL_FPoint> outside(n);
    for (size_t i = 0; i < n; ++i) {
        outside[i] = toPixels(outer[i]);
        vs.push_back({outside[i], c.color, {0, 0}});
        vs.push_back({toPixels(inner[i]), c.color, {0, 0}});
    }
    // All outer triangles first, then all inner ones: SDL takes two triangles in a row that
    // make an upright rectangle for a filled rectangle, and gets the stroke's straight sides wrong.
    for (int half = 0; half < 2; ++half) {
        for (size_t i = 0; i < n; ++i) {
            int o0 = static_cast<int>(2 * i), i0 = o0 + 1;
            int o1 = static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
            if (half == 0)
                is.insert(is.end(), {o0, i0, o1});
            else
                is.insert(is.end(), {o1, i0, i1});
        }
    }
    c.numVertices = static_cast<int>(2 * n);
    c.numIndices = static_cast<int>(6 * n);
    push(c, boundsOf(outside.data(), static_cast<int>(n)));
}

RenderContext::ClipScope::ClipScope(RenderContext& rc, const Bounds& box)
    : m_rc(rc), m_prev(rc.m_clip) {
    SDL_FPoint a = rc.toPixels({box.xMin, box.yMin});
    SDL_FPoint b = rc.toPixels({box.xMax, box.yMax});
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    if (m_prev >= 0) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &rc.m_list.clips[m_prev], &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    // An empty clip rectangle would mean "no clipping" to SDL; keep one pixel off screen instead.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    rc.m_list.clips.push_back(r);
    rc.m_clip = static_cast<int>(rc.m_list.clips.size()) - 1;
}

RenderContext::ClipScope::~ClipScope() {
    m_rc.m_clip = m_prev;
}

bool RenderContext::canTouch(const Bounds& box) const {
    SDL_FPoint a = toPixels({box.xMin, box.yMin}), b = toPixels({box.xMax, box.yMax});
    Box reach{a.x, a.y, b.x, b.y};
    if (m_viewW > 0 && m_viewH > 0) reach = reach & Box{0, 0, float(m_viewW), float(m_viewH)};
    if (m_clip >= 0) reach = reach & Box::of(m_list.clips[m_clip]);
    return !reach.empty();
}

RenderCounts RenderContext::replay(int pixelWidth, int pixelHeight,
                                   const std::optional<SDL_Rect>& region) const {
    return sendList(pixelWidth, pixelHeight, region, true);
}

double RenderContext::pixelsToSend(int pixelWidth, int pixelHeight,
                                   const std::optional<SDL_Rect>& region) const {
    return sendList(pixelWidth, pixelHeight, region, false).pixels;
}

RenderCounts RenderContext::sendList(int pixelWidth, int pixelHeight,
                                     const std::optional<SDL_Rect>& region, bool draw) const {
    RenderCounts counts;
    counts.culled = m_culled;
    const auto& cmds = m_list.commands;
    counts.commands = static_cast<int>(cmds.size());
    const Box screen = region ? Box::of(*region) & Box{0, 0, float(pixelWidth), float(pixelHeight)}
                              : Box{0, 0, float(pixelWidth), float(pixelHeight)};
    // What each command can touch, and whether it is sent at all.
    std::vector<Box> reach(cmds.size());
    std::vector<char> send(cmds.size(), 1);
    for (size_t i = 0; i < cmds.size(); ++i) {
        Box b = Box::of(cmds[i].bounds) & screen;
        if (cmds[i].clip >= 0) b = b & Box::of(m_list.clips[cmds[i].clip]);
        reach[i] = b;
        if (b.empty()) send[i] = 0, ++counts.culled;
    }
    SDL_RendererInfo info{};
    const bool software =
        !m_sdl || (SDL_GetRendererInfo(m_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    // From the top down: a command wholly under opaque ones drawn after it is not drawn, and one
    // whose showing part is a box (a layer with a wall drawn over its top) is cut to that box.
    std::vector<Box> cover, pieces;
    size_t nextPiece = 0;
    std::vector<char> cut(cmds.size(), 0);
    // The boxes a box is sent as, when opaque ones drawn later hide pieces of its middle.
    std::vector<std::vector<Box>> parts;
    auto areaOf = [&](size_t i) {
        if (parts.empty() || parts[i].empty()) return reach[i].area();
        float a = 0;
        for (const Box& b : parts[i]) a += b.area();
        return a;
    };
    for (size_t k = cmds.size(); k-- > 0;) {
        if (!send[k]) continue;
        Box outer{std::floor(reach[k].xMin), std::floor(reach[k].yMin), std::ceil(reach[k].xMax),
                  std::ceil(reach[k].yMax)};
        for (bool again = true; again && !outer.empty();) {
            again = false;
            for (const Box& c : cover) {
                if (c.xMin <= outer.xMin && c.xMax >= outer.xMax) {
                    if (c.yMin <= outer.yMin && c.yMax > outer.yMin)
                        outer.yMin = c.yMax, again = true;
                    if (c.yMax >= outer.yMax && c.yMin < outer.yMax)
                        outer.yMax = c.yMin, again = true;
                }
                if (c.yMin <= outer.yMin && c.yMax >= outer.yMax) {
                    if (c.xMin <= outer.xMin && c.xMax > outer.xMin)
                        outer.xMin = c.xMax, again = true;
                    if (c.xMax >= outer.xMax && c.xMin < outer.xMax)
                        outer.xMax = c.xMin, again = true;
                }
                if (outer.empty()) break;
            }
        }
        if (outer.empty()) {
            send[k] = 0, ++counts.hidden;
            continue;
        }
        Box left = reach[k] & outer;
        if (left.area() < reach[k].area() && cuttable(cmds[k], software)) {
            reach[k] = left;
            cut[k] = 1;
            ++counts.trimmed;
        }
        // A box on whole pixels with opaque ones inside it (a floor under a row of tiles) fills
        // only the pixels around them, as a few boxes in the same call.
        // So does an upright picture on a graphics card (a backdrop under a grid of cards): its
        // pieces are one call whose corners carry the texels the whole quad has there, so the
        // sampler reads each pixel as before. The software renderer samples a piece anew from
        // its own corner, so there only a copy pixel for pixel on whole pixels is cut.
        const RenderList::Command& c = cmds[k];
        const bool inPieces =
            c.kind == RenderList::Kind::Box
                ? onWholePixels(c.dst)
                : c.kind == RenderList::Kind::Copy &&
                      (!software || (pixelForPixel(c) && onWholePixels(c.dst) &&
                                     onWholePixels(SDL_FRect{reach[k].xMin, reach[k].yMin,
                                                             reach[k].xMax - reach[k].xMin,
                                                             reach[k].yMax - reach[k].yMin})));
        if (inPieces && (c.clear.w > 0 || bitesInto(reach[k], cover))) {
            // A frame's own clear box (a tile's window) is left out as a covered box would be.
            std::vector<Box> around;
            if (c.clear.w > 0) {
                std::vector<Box> bites = cover;
                bites.push_back(Box::of(c.clear));
                around = without(reach[k], bites);
            } else {
                around = without(reach[k], cover);
            }
            float area = 0;
            for (const Box& b : around) area += b.area();
            if (around.empty()) {
                send[k] = 0, ++counts.hidden;
                continue;
            }
            if (area < reach[k].area()) {
                if (parts.empty()) parts.resize(cmds.size());
                parts[k] = std::move(around);
                ++counts.trimmed;
            }
        }
        Box covered = cmds[k].opaque        ? reach[k]
                      : cmds[k].cover.w > 0 ? Box::of(cmds[k].cover) & reach[k]
                                            : Box{0, 0, 0, 0};
        if (covered.empty()) continue;
        if (software && cmds[k].kind == RenderList::Kind::Copy) covered = drawnBy(cmds[k], covered);
        // Only the pixels it covers whole.
        Box inner{std::ceil(covered.xMin), std::ceil(covered.yMin), std::floor(covered.xMax),
                  std::floor(covered.yMax)};
        if (inner.empty()) continue;
        // A small piece is kept apart and counts only once it joins a larger box: the end tile
        // of a row cut by the screen's edge makes the row span the screen.
        size_t into = cover.size();
        for (size_t j = 0; j < cover.size() && into == cover.size(); ++j)
            if (merge(cover[j], inner)) into = j;
        if (into == cover.size()) {
            size_t bit = pieces.size();
            for (size_t j = 0; j < pieces.size() && bit == pieces.size(); ++j)
                if (merge(pieces[j], inner)) bit = j;
            const Box grown = bit < pieces.size() ? pieces[bit] : inner;
            if (grown.area() < 64 * 64) {
                if (bit == pieces.size()) {
                    if (pieces.size() < 16)
                        pieces.push_back(inner);
                    else
                        pieces[nextPiece++ % 16] = inner;
                }
                continue;
            }
            if (bit < pieces.size()) pieces.erase(pieces.begin() + static_cast<long>(bit));
            // Enough for a busy screen's bars, rows and tiles and the figure under them.
            if (cover.size() >= 32) continue;
            cover.push_back(grown);
            into = cover.size() - 1;
        }
        // The grown box may now join another, or pieces kept (a row with the row below it).
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < cover.size() && !again; ++i)
                if (i != into && merge(cover[into], cover[i])) {
                    cover.erase(cover.begin() + static_cast<long>(i));
                    if (i < into) --into;
                    again = true;
                }
            for (size_t i = 0; i < pieces.size() && !again; ++i)
                if (merge(cover[into], pieces[i])) {
                    pieces.erase(pieces.begin() + static_cast<long>(i));
                    again = true;
                }
        }
    }

    // A translucent black box over everything sent before it (a veil darkening the scene) draws
    // the same as those calls drawn darker, since normal blending is linear in colour and the
    // frame starts black: it goes into their tint instead of filling its pixels once more.
    std::vector<float> shade(cmds.size(), 1.f);
    for (size_t k = 0; k < cmds.size(); ++k) {
        const RenderList::Command& v = cmds[k];
        if (!send[k] || v.kind != RenderList::Kind::Box || v.blend != BlendMode::Normal ||
            v.color.r || v.color.g || v.color.b || v.color.a == 255)
            continue;
        bool under = true;
        // Added light saturates, so darkening it before or after differs: not below a veil.
        for (size_t i = 0; i < k && under; ++i)
            under = !send[i] || (reach[i].inside(reach[k]) && cmds[i].blend == BlendMode::Normal);
        if (!under) continue;
        send[k] = 0, ++counts.hidden;
        const float keep = 1.f - v.color.a / 255.f;
        for (size_t i = 0; i < k; ++i) shade[i] *= keep;
    }
    if (!draw) {
        for (size_t i = 0; i < cmds.size(); ++i)
            if (send[i]) counts.pixels += areaOf(i);
        if (region && std::none_of(cover.begin(), cover.end(),
                                   [&](const Box& c) { return screen.inside(c); }))
            counts.pixels += screen.area();
        return counts;
    }
    auto darker = [](SDL_Color c, float f) {
        if (f == 1.f) return c;
        auto byte = [f](Uint8 x) { return static_cast<Uint8>(std::lround(x * f)); };
        return SDL_Color{byte(c.r), byte(c.g), byte(c.b), c.a};
    };
    std::vector<SDL_Vertex> shadedVertices;

    // The clip each command is sent with: its own, the region drawn again, and the part that
    // shows of a command cut.
    SDL_Rect area{static_cast<int>(screen.xMin), static_cast<int>(screen.yMin),
                  static_cast<int>(screen.xMax - screen.xMin),
                  static_cast<int>(screen.yMax - screen.yMin)};
    auto clipOf = [&](size_t i) -> std::optional<SDL_Rect> {
        std::optional<SDL_Rect> r;
        if (region) r = area;
        if (int clip = cmds[i].clip; clip >= 0) {
            SDL_Rect both;
            r = !r                                                   ? m_list.clips[clip]
                : SDL_IntersectRect(&*r, &m_list.clips[clip], &both) ? both
                                                                     : SDL_Rect{-2, -2, 1, 1};
        }
        if (cut[i]) {
            // Every pixel the part that shows touches (its cut side is a whole pixel already).
            const Box& b = reach[i];
            const int x0 = static_cast<int>(std::floor(b.xMin)),
                      y0 = static_cast<int>(std::floor(b.yMin));
            SDL_Rect shows{x0, y0, static_cast<int>(std::ceil(b.xMax)) - x0,
                           static_cast<int>(std::ceil(b.yMax)) - y0};
            SDL_Rect both;
            r = !r ? shows : SDL_IntersectRect(&*r, &shows, &both) ? both : SDL_Rect{-2, -2, 1, 1};
        }
        return r;
    };
    std::optional<SDL_Rect> clipNow;
    bool clipKnown = false;
    auto useClip = [&](const std::optional<SDL_Rect>& clip) {
        if (clipKnown && clip.has_value() == clipNow.has_value() &&
            (!clip || same(*clip, *clipNow)))
            return;
        clipKnown = true;
        clipNow = clip;
        SDL_RenderSetClipRect(m_sdl, clip ? &*clip : nullptr);
    };
    if (region) {
        // The part drawn again starts black, as a whole frame does, unless it is covered.
        bool covered =
            std::any_of(cover.begin(), cover.end(), [&](const Box& c) { return screen.inside(c); });
        if (!covered && !screen.empty()) {
            useClip(area);
            SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
            SDL_RenderFillRect(m_sdl, &area);
            ++counts.drawCalls;
            counts.pixels += screen.area();
        }
    }
    // The blend a picture or shape is sent with. (SDL's own software blitter is slower
    // unblended with a tint; it keeps blending.)
    // The display's own pictures of many calls (past the cache's ids) are copied as they are:
    // where the blends that drew them rounded their alpha down, blending them would let a
    // trace of what is below show through.
    auto blendOf = [&](const RenderList::Command& c) {
        if (c.kind == RenderList::Kind::Copy && c.opaque &&
            (!software || c.textureId >= UINT64_MAX - 1))
            return SDL_BLENDMODE_NONE;
        return toSdl(c.blend);
    };
    const bool batching =
        m_batching == Batching::On ||
        (m_batching == Batching::Auto && !software && !drawsOnProcessor(m_sdl, info));
    // Pictures and shapes in a row that share a texture, a blend and a clip: the last of them.
    auto runFrom = [&](size_t i, const std::optional<SDL_Rect>& clip) {
        const RenderList::Command& c = cmds[i];
        size_t last = i;
        auto inPieces = [&](size_t k) { return !parts.empty() && !parts[k].empty(); };
        if (!batching || c.kind == RenderList::Kind::Box || inPieces(i)) return last;
        for (size_t j = i + 1; j < cmds.size(); ++j) {
            if (!send[j]) continue;
            const RenderList::Command& d = cmds[j];
            if (d.kind == RenderList::Kind::Box || inPieces(j) || d.textureId != c.textureId ||
                blendOf(d) != blendOf(c))
                break;
            const std::optional<SDL_Rect> other = clipOf(j);
            if (other.has_value() != clip.has_value() || (clip && !same(*clip, *other))) break;
            last = j;
        }
        return last;
    };
    std::vector<SDL_Vertex> runVertices;
    std::vector<int> runIndices;
    // Sends commands first..last (those sent) as one geometry call, the tint, opacity and shade
    // of each in its vertices.
    auto sendRun = [&](size_t first, size_t last) {
        runVertices.clear();
        runIndices.clear();
        SDL_Texture* texture = cmds[first].texture;
        int tw = 1, th = 1;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        for (size_t k = first; k <= last; ++k) {
            if (!send[k]) continue;
            const RenderList::Command& c = cmds[k];
            const int base = static_cast<int>(runVertices.size());
            if (c.kind == RenderList::Kind::Copy) {
                const SDL_Color tint = darker(c.color, shade[k]);
                const float u0 = float(c.src.x) / tw, v0 = float(c.src.y) / th;
                const float u1 = float(c.src.x + c.src.w) / tw, v1 = float(c.src.y + c.src.h) / th;
                addQuad(runVertices, runIndices, Box::of(c.dst), tint, u0, v0, u1, v1);
            } else {
                const SDL_Vertex* vs = m_list.vertices.data() + c.firstVertex;
                for (int v = 0; v < c.numVertices; ++v) {
                    runVertices.push_back(vs[v]);
                    runVertices.back().color = darker(vs[v].color, shade[k]);
                }
                const int* is = m_list.indices.data() + c.firstIndex;
                for (int n = 0; n < c.numIndices; ++n) runIndices.push_back(base + is[n]);
            }
            if (k > first) counts.pixels += reach[k].area();
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, blendOf(cmds[first]));
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(m_sdl, blendOf(cmds[first]));
        }
        SDL_RenderGeometry(m_sdl, texture, runVertices.data(), static_cast<int>(runVertices.size()),
                           runIndices.data(), static_cast<int>(runIndices.size()));
    };
    std::vector<SDL_FRect> boxes;
    for (size_t i = 0; i < cmds.size(); ++i) {
        if (!send[i]) continue;
        const RenderList::Command& c = cmds[i];
        counts.pixels += areaOf(i);
        const std::optional<SDL_Rect> clip = clipOf(i);
        useClip(clip);
        ++counts.drawCalls;
        if (const size_t last = runFrom(i, clip); last > i) {
            sendRun(i, last);
            i = last;
            continue;
        }
        switch (c.kind) {
            case RenderList::Kind::Box: {
                // Boxes of one colour in a row go out together (a led bar is one or two calls).
                boxes.clear();
                auto add = [&](size_t k) {
                    if (parts.empty() || parts[k].empty()) return boxes.push_back(cmds[k].dst);
                    for (const Box& b : parts[k])
                        boxes.push_back({b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin});
                };
                add(i);
                const float boxShade = shade[i];
                while (i + 1 < cmds.size()) {
                    const RenderList::Command& d = cmds[i + 1];
                    if (!send[i + 1]) {
                        ++i;
                        continue;
                    }
                    if (d.kind != RenderList::Kind::Box || d.clip != c.clip || d.blend != c.blend ||
                        !same(d.color, c.color) || cut[i + 1] || cut[i] || shade[i + 1] != boxShade)
                        break;
                    ++i;
                    add(i);
                    counts.pixels += areaOf(i);
                }
                // Blending an opaque colour gives the colour itself: the rasteriser need not read
                // what lies below.
                SDL_SetRenderDrawBlendMode(m_sdl, c.opaque ? SDL_BLENDMODE_NONE : toSdl(c.blend));
                const SDL_Color box = darker(c.color, boxShade);
                SDL_SetRenderDrawColor(m_sdl, box.r, box.g, box.b, box.a);
                SDL_RenderFillRectsF(m_sdl, boxes.data(), static_cast<int>(boxes.size()));
                break;
            }
            case RenderList::Kind::Copy:
                SDL_SetTextureBlendMode(c.texture, blendOf(c));
                {
                    const SDL_Color tint = darker(c.color, shade[i]);
                    SDL_SetTextureColorMod(c.texture, tint.r, tint.g, tint.b);
                }
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (parts.empty() || parts[i].empty()) {
                    SDL_RenderCopyF(m_sdl, c.texture, &c.src, &c.dst);
                    break;
                }
                if (!software) {
                    // One call; each piece's corners carry the whole quad's texels there.
                    int tw = 1, th = 1;
                    SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
                    const SDL_Color tint = darker(c.color, shade[i]);
                    auto u = [&](float x) {
                        return (c.src.x + (x - c.dst.x) * c.src.w / c.dst.w) / float(tw);
                    };
                    auto v = [&](float y) {
                        return (c.src.y + (y - c.dst.y) * c.src.h / c.dst.h) / float(th);
                    };
                    runVertices.clear(), runIndices.clear();
                    for (const Box& b : parts[i])
                        addQuad(runVertices, runIndices, b, tint, u(b.xMin), v(b.yMin), u(b.xMax),
                                v(b.yMax));
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                    SDL_RenderGeometry(m_sdl, c.texture, runVertices.data(),
                                       static_cast<int>(runVertices.size()), runIndices.data(),
                                       static_cast<int>(runIndices.size()));
                    break;
                }
                counts.drawCalls += static_cast<int>(parts[i].size()) - 1;
                for (const Box& b : parts[i]) {
                    const SDL_Rect from{c.src.x + static_cast<int>(b.xMin - c.dst.x),
                                        c.src.y + static_cast<int>(b.yMin - c.dst.y),
                                        static_cast<int>(b.xMax - b.xMin),
                                        static_cast<int>(b.yMax - b.yMin)};
                    const SDL_FRect to{b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin};
                    SDL_RenderCopyF(m_sdl, c.texture, &from, &to);
                }
                break;
            case RenderList::Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, toSdl(c.blend));
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    // Untextured geometry follows the draw blend mode, which is "none" by default.
                    SDL_SetRenderDrawBlendMode(m_sdl, toSdl(c.blend));
                }
                const SDL_Vertex* vs = m_list.vertices.data() + c.firstVertex;
                if (shade[i] != 1.f) {
                    shadedVertices.assign(vs, vs + c.numVertices);
                    for (SDL_Vertex& v : shadedVertices) v.color = darker(v.color, shade[i]);
                    vs = shadedVertices.data();
                }
                SDL_RenderGeometry(m_sdl, c.texture, vs, c.numVertices,
                                   m_list.indices.data() + c.firstIndex, c.numIndices);
                break;
        }
    }
    SDL_RenderSetClipRect(m_sdl, nullptr);
    return counts;
}

}  // namespace engine
