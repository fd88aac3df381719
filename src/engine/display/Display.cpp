#include "engine/display/Display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/display/RenderContext.h"

namespace engine {

namespace {
// How many boxes apart a change is drawn again in at most.
constexpr size_t DAMAGE_BOXES = 4;
// Past this share of the screen a change is taken for a whole new frame, unless the kept frame
// is up to date: then its boxes still cost less than the whole frame and the copy.
constexpr double MOST_OF_THE_SCREEN = 0.6;

double areaOf(const std::vector<SDL_Rect>& boxes) {
    double a = 0;
    for (const SDL_Rect& r : boxes) a += double(r.w) * r.h;
    return a;
}

double msSince(std::chrono::steady_clock::time_point& from) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - from).count();
    from = now;
    return ms;
}
}  // namespace

ContentLayout Display::computeLayout(int pixelWidth, int pixelHeight) {
    ContentLayout l;
    l.pixelWidth = std::max(pixelWidth, 1);
    l.pixelHeight = std::max(pixelHeight, 1);
    // Letter-box: the whole content area fits, scaled uniformly, centred.
    l.scale = std::min(l.pixelWidth / contentWidth, l.pixelHeight / contentHeight);
    l.actualContentWidth = l.pixelWidth / l.scale;
    l.actualContentHeight = l.pixelHeight / l.scale;
    l.screenOriginX = -(l.actualContentWidth - contentWidth) / 2;
    l.screenOriginY = -(l.actualContentHeight - contentHeight) / 2;
    l.offsetX = -l.screenOriginX * l.scale;
    l.offsetY = -l.screenOriginY * l.scale;
    l.imageSuffix = TextureCache::suffixFor(l.scale);
    return l;
}

Display::Display(const DisplayOptions& o)
    : m_headless(o.headless), m_alive(std::make_shared<int>(0)) {
    int w = std::max(o.width, 1), h = std::max(o.height, 1);
    m_textures = std::make_unique<TextureCache>(nullptr, m_alive, o.assetDir);
    // The pictures are chosen for the size the window opens at.
    auto loadFirstPictures = [&](int pixelWidth, int pixelHeight) {
        m_textures->setPixelScale(computeLayout(pixelWidth, pixelHeight).scale);
        for (const std::string& path : o.firstPictures)
            if (TexturePtr t = m_textures->load(path)) m_firstPictures.push_back(std::move(t));
    };
    if (m_headless) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        loadFirstPictures(w, h);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    } else {
        // A window taller than the screen would hide its bottom: shrink it, keeping the shape.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && !o.fullscreen) {
            float k = std::min({1.f, usable.w * 0.95f / w, usable.h * 0.95f / h});
            w = static_cast<int>(w * k), h = static_cast<int>(h * k);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        m_fullscreen = o.fullscreen;
        m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, flags);
        if (!m_window) SDL_Log("window could not be opened: %s", SDL_GetError());
        if (m_window) {
            int pw = w, ph = h;
            SDL_GetWindowSizeInPixels(m_window, &pw, &ph);
            loadFirstPictures(pw, ph);
            m_renderer = SDL_CreateRenderer(
                m_window, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!m_renderer) SDL_Log("no renderer: %s", SDL_GetError());
    m_textures->setRenderer(m_renderer);
    m_fonts = std::make_shared<FontLibrary>(o.assetDir);
    m_stage = std::make_shared<Stage>();
    m_stage->name = "stage";
    handleResize();
}

Display::~Display() {
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    dropUnder();
    dropStack();
    m_stage.reset();
    m_sheets.clear();
    m_firstPictures.clear();
    m_alive.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void Display::handleResize() {
    int pw = 640, ph = 960;
    if (m_surface)
        pw = m_headlessW > 0 ? m_headlessW : m_surface->w,
        ph = m_headlessH > 0 ? m_headlessH : m_surface->h;
    else if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    m_layout = computeLayout(pw, ph);
    m_stale = true;
    m_textures->setPixelScale(m_layout.scale);
    m_fonts->setPixelScale(m_layout.scale);
}

void Display::resizeHeadless(int pixelWidth, int pixelHeight) {
    if (!m_headless || pixelWidth <= 0 || pixelHeight <= 0) return;
    m_headlessW = pixelWidth, m_headlessH = pixelHeight;
    handleResize();
}

void Display::toggleFullscreen() {
    if (!m_window) return;
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The size-changed event that follows brings the final size.
    handleResize();
}

Point Display::windowToContent(float wx, float wy) const {
    float kx = 1, ky = 1;
    if (m_window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        // On a high-DPI window the drawable has more pixels than the window has points.
        if (ww > 0 && wh > 0)
            kx = float(m_layout.pixelWidth) / ww, ky = float(m_layout.pixelHeight) / wh;
    }
    return {(wx * kx - m_layout.offsetX) / m_layout.scale,
            (wy * ky - m_layout.offsetY) / m_layout.scale};
}

Point Display::normalizedToContent(float nx, float ny) const {
    return {(nx * m_layout.pixelWidth - m_layout.offsetX) / m_layout.scale,
            (ny * m_layout.pixelHeight - m_layout.offsetY) / m_layout.scale};
}

GroupPtr Display::newGroup(Group* parent) {
    return adopt(parent, std::make_shared<Group>());
}

RectPtr Display::newRect(Group* parent, float x, float y, float w, float h) {
    auto r = std::make_shared<Rect>(w, h);
    r->x = x, r->y = y;
    return adopt(parent, r);
}

RectPtr Display::newRoundedRect(Group* parent, float x, float y, float w, float h, float radius) {
    auto r = newRect(parent, x, y, w, h);
    r->cornerRadius = radius;
    return r;
}

ImagePtr Display::newImage(Group* parent, const std::string& path, float x, float y) {
    TexturePtr t = m_textures->load(path);
    if (!t) return nullptr;
    auto img = std::make_shared<Image>(t);
    img->x = x, img->y = y;
    return adopt(parent, img);
}

ImagePtr Display::newImageRect(Group* parent, const std::string& path, float w, float h) {
    TexturePtr t = m_textures->load(path, static_cast<int>(std::ceil(w * m_layout.scale)),
                                    static_cast<int>(std::ceil(h * m_layout.scale)));
    if (!t) return nullptr;
    return adopt(parent, std::make_shared<Image>(t, w, h));
}

ImagePtr Display::newImage(Group* parent, const ImageSheetPtr& sheet, int frame) {
    if (!sheet || !sheet->frame(frame)) return nullptr;
    return adopt(parent, std::make_shared<Image>(sheet, frame));
}

ImagePtr Display::newImageRect(Group* parent, const ImageSheetPtr& sheet, int frame, float w,
                               float h) {
    if (!sheet || !sheet->frame(frame)) return nullptr;
    return adopt(parent, std::make_shared<Image>(sheet, frame, w, h));
}

TextPtr Display::newText(Group* parent, const TextOptions& options) {
    return adopt(parent, std::make_shared<Text>(m_fonts, options));
}

EmbossedTextPtr Display::newEmbossedText(Group* parent, const TextOptions& options) {
    return adopt(parent, std::make_shared<EmbossedText>(m_fonts, options));
}

ImageSheetPtr Display::newImageSheet(const std::string& imagePath, const std::string& dataPath) {
    std::string key = imagePath + "|" + dataPath;
    if (auto s = m_sheets[key].lock()) return s;
    auto s = ImageSheet::load(*m_textures, dataPath, imagePath);
    if (s) m_sheets[key] = s;
    return s;
}

bool Display::draw(bool force) {
    if (!m_renderer) return false;
    auto mark = std::chrono::steady_clock::now();
    m_trace = DrawTrace{};
    RenderContext rc(m_renderer, m_layout.scale, m_layout.offsetX, m_layout.offsetY);
    rc.textures = m_textures.get();
    rc.setViewport(m_layout.pixelWidth, m_layout.pixelHeight);
    m_stage->draw(rc, m_stage->localTransform(), m_stage->alpha);
    // Walking the tree is cheap; rasterising a still screen again 60 times a second is not.
    if (!force && !m_stale && rc.list() == m_shown) {
        m_trace.walkMs = msSince(mark);
        ++m_skipped;
        return false;
    }
    const int pw = m_layout.pixelWidth, ph = m_layout.pixelHeight;
    if (m_canvas && (m_canvasW != pw || m_canvasH != ph)) {
        SDL_DestroyTexture(m_canvas);
        m_canvas = nullptr;
        m_stale = true;
        dropUnder();
        dropStack();
    }
    if (!m_canvas) {
        m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     pw, ph);
        if (m_canvas) {
            SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m_canvas, SDL_ScaleModeNearest);
        }
        m_canvasW = pw, m_canvasH = ph;
        m_canvasCurrent = false;
        m_canvasHeld = false;
        m_stale = true;
    }
    // The window lost its picture, and the kept frame may have lost its own with it.
    if (m_stale) m_canvasCurrent = m_canvasHeld = false;
    // The countdown of a still house touches a few hundred pixels: only they are drawn again
    // on the kept frame, which then goes to the window whole.
    // Changes far apart (two belts, a countdown and a clock) are drawn again as boxes apart.
    std::optional<std::vector<SDL_Rect>> region;
    if (!force && !m_stale) {
        region = rc.list().damageBoxesSince(m_shown, pw, ph, DAMAGE_BOXES, 1);
        if (region && !m_canvasCurrent && areaOf(*region) > MOST_OF_THE_SCREEN * pw * ph)
            region.reset();
        if (region && region->empty()) {
            // Different calls, the same pixels (a call moved within the clip that hides it).
            m_shown = std::move(rc.list());
            m_trace.walkMs = msSince(mark);
            ++m_skipped;
            return false;
        }
    }
    // A kept frame that fell behind is brought up to date by what differs from the frame it
    // holds (a change since is part of it), compared as recorded.
    std::optional<std::vector<SDL_Rect>> kept;
    if (region && m_canvas) kept = keptFrameBoxes(rc.list(), region);
    m_trace.walkMs = msSince(mark);
    // From here on the calls under a still veil may be one picture; the frame kept as shown
    // is the list as recorded.
    RenderCounts spent;
    std::vector<RenderList::Command> recorded;
    const bool underUsed = useUnder(rc.list(), recorded, spent, !region);
    const bool stackUsed = useStack(rc.list(), recorded, underUsed, spent, !region);
    // A whole frame right after another (much of the screen moving) goes straight to the
    // window: copying it through the kept frame would fill the screen twice. The first whole
    // frame of a run still goes through the kept frame, for the small changes that may follow.
    // A change drawn on the kept frame still costs the copy of the whole kept frame: when it
    // touches so much that the whole frame costs fewer pixels, the whole frame goes straight.
    // The choice is by the change alone, what small changes cost from here on; bringing a kept
    // frame that fell behind up to date costs once the cheaper of what differs from what it
    // holds and the whole frame.
    bool direct = !region && m_lastWhole;
    if (region && m_canvas) {
        const double screen = double(pw) * ph;
        auto pixelsOf = [&](const std::vector<SDL_Rect>& boxes) {
            double again = 0;
            for (const SDL_Rect& r : boxes) again += rc.pixelsToSend(pw, ph, r);
            return again;
        };
        const double again = pixelsOf(*region);
        const double whole = rc.pixelsToSend(pw, ph);
        // A big change right after small ones still goes through a kept frame that is up to
        // date: straight to the window it would leave it behind, and the next small change
        // would pay for bringing it up to date, the slowest frame of all.
        const bool big = again + screen >= whole;
        direct = big && (m_lastBig || !m_canvasCurrent);
        m_lastBig = big;
        if (kept && !m_canvasCurrent && pixelsOf(*kept) >= whole) kept.reset();
        m_trace.boxScreens = again / screen, m_trace.wholeScreens = whole / screen;
    }
    m_lastWhole = direct || !region;
    if (!region) m_lastBig = true;
    m_trace.pictureDrawn = spent.drawCalls > 0;
    m_trace.way = direct ? 'd' : region ? 'b' : 'w';
    m_trace.boxes = region ? static_cast<int>(region->size()) : 0;
    if (m_canvas && !direct) {
        // A kept frame that fell behind (the frames before went straight to the window) and
        // holds nothing to start from is drawn whole once, and then only what changes.
        const bool behind = !kept && !m_canvasCurrent;
        if (kept) region = std::move(kept);
        SDL_SetRenderTarget(m_renderer, m_canvas);
        // A whole frame starts black, as on the window, whatever the kept frame held.
        if (behind || !region) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
        }
        if (behind || !region) {
            m_lastCounts = rc.replay(pw, ph);
        } else {
            for (size_t i = 0; i < region->size(); ++i) {
                const RenderCounts c = rc.replay(pw, ph, (*region)[i]);
                if (i == 0) {
                    m_lastCounts = c;
                } else {
                    m_lastCounts.drawCalls += c.drawCalls;
                    m_lastCounts.trimmed += c.trimmed;
                    m_lastCounts.pixels += c.pixels;
                }
            }
        }
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_canvas, nullptr, nullptr);
        ++m_lastCounts.drawCalls;
        m_lastCounts.pixels += double(pw) * ph;
        m_canvasCurrent = m_canvasHeld = true;
        m_canvasList.clear();
    } else {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_lastCounts = rc.replay(pw, ph);
        // The kept frame keeps what it holds: the frame on screen until now.
        if (m_canvasCurrent) m_canvasList = std::move(m_shown);
        m_canvasCurrent = false;
    }
    m_trace.sendMs = msSince(mark);
    SDL_RenderPresent(m_renderer);
    m_trace.presentMs = msSince(mark);
    m_lastCounts.drawCalls += spent.drawCalls;
    m_lastCounts.pixels += spent.pixels;
    if (underUsed || stackUsed) {
        m_lastCounts.commands = static_cast<int>(recorded.size());
        rc.list().commands = std::move(recorded);
    }
    m_shown = std::move(rc.list());
    m_stale = false;
    ++m_presented;
    return true;
}

std::optional<std::vector<SDL_Rect>> Display::keptFrameBoxes(
    const RenderList& list, const std::optional<std::vector<SDL_Rect>>& changed) const {
    if (m_canvasCurrent) return changed;
    if (!m_canvasHeld) return std::nullopt;
    // However much of the screen: they are used only when cheaper than the whole frame.
    auto boxes = list.damageBoxesSince(m_canvasList, m_layout.pixelWidth, m_layout.pixelHeight,
                                       DAMAGE_BOXES, 1);
    // Nothing differs from what it holds: a box of nothing still copies it to the window.
    if (boxes && boxes->empty()) boxes->push_back({0, 0, 0, 0});
    return boxes;
}

void Display::dropUnder() {
    if (m_under) SDL_DestroyTexture(m_under);
    m_under = nullptr;
    m_underEnd = 0;
    m_underList.clear();
}

bool Display::useUnder(RenderList& list, std::vector<RenderList::Command>& recorded,
                       RenderCounts& spent, bool whole) {
    const int pw = m_layout.pixelWidth, ph = m_layout.pixelHeight;
    const size_t end = list.veilEnd(pw, ph);
    // A window that lost its picture may have lost this one too.
    if (m_stale) m_underEnd = 0;
    if (end == 0) {
        dropUnder();
        return false;
    }
    const bool holds = m_under && m_underEnd == end && m_underList.samePrefix(list, end);
    if (!holds) {
        // Drawn for a whole frame, once what is under the veil has stayed the same for a frame:
        // while it moves (the veil fading in) the picture would be drawn again every frame for
        // nothing, and a small change over it costs less redrawn on the kept frame.
        if (!whole || m_stale || !m_shown.samePrefix(list, end)) return false;
        if (!m_under) {
            m_under = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, pw, ph);
            if (!m_under) return false;
            SDL_SetTextureBlendMode(m_under, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m_under, SDL_ScaleModeNearest);
        }
        std::vector<RenderList::Command> all = std::move(list.commands);
        list.commands.assign(all.begin(), all.begin() + static_cast<long>(end));
        RenderContext draw(m_renderer, m_layout.scale, m_layout.offsetX, m_layout.offsetY);
        SDL_SetRenderTarget(m_renderer, m_under);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        // The list is sent through a context of its own so the counts are of these calls alone.
        std::swap(draw.list(), list);
        spent = draw.replay(pw, ph);
        std::swap(draw.list(), list);
        SDL_SetRenderTarget(m_renderer, nullptr);
        list.commands = std::move(all);
        m_underList = list;
        m_underEnd = end;
    }
    RenderList::Command picture;
    picture.kind = RenderList::Kind::Copy;
    picture.texture = m_under;
    picture.textureId = UINT64_MAX;  // no texture of the cache's
    picture.src = {0, 0, pw, ph};
    picture.dst = {0, 0, float(pw), float(ph)};
    picture.bounds = picture.dst;
    picture.opaque = true;
    std::vector<RenderList::Command> sent;
    sent.reserve(list.commands.size() - end + 1);
    sent.push_back(picture);
    sent.insert(sent.end(), list.commands.begin() + static_cast<long>(end), list.commands.end());
    recorded = std::move(list.commands);
    list.commands = std::move(sent);
    return true;
}

void Display::dropStack() {
    if (m_stack) SDL_DestroyTexture(m_stack);
    m_stack = nullptr;
    m_stackCalls.clear();
}

bool Display::useStack(RenderList& list, std::vector<RenderList::Command>& recorded, bool kept,
                       RenderCounts& spent, bool whole) {
    using Command = RenderList::Command;
    const int pw = m_layout.pixelWidth, ph = m_layout.pixelHeight;
    auto& cmds = list.commands;
    auto sameBox = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    // The stack that shows the most: an opaque picture on whole pixels (so every pixel of its
    // box is its own) and the pictures right after it at the same box and clip.
    size_t first = 0, count = 0;
    SDL_Rect box{0, 0, 0, 0};
    for (size_t i = 0; i < cmds.size(); ++i) {
        const Command& c = cmds[i];
        if (c.kind != RenderList::Kind::Copy || !c.opaque || c.textureId >= UINT64_MAX - 1 ||
            !onWholePixels(c.dst) || !sameBox(c.dst, c.bounds))
            continue;
        size_t j = i + 1;
        while (j < cmds.size() && cmds[j].kind == RenderList::Kind::Copy &&
               sameBox(cmds[j].dst, c.dst) && cmds[j].clip == c.clip &&
               cmds[j].textureId < UINT64_MAX - 1)
            ++j;
        if (j - i < 2) continue;
        SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                     static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
        SDL_Rect reach, screen{0, 0, pw, ph};
        if (!SDL_IntersectRect(&dst, &screen, &reach)) continue;
        const SDL_Rect shown = reach;
        if (c.clip >= 0 && !SDL_IntersectRect(&shown, &list.clips[c.clip], &reach)) continue;
        if (count == 0 || reach.w * reach.h > box.w * box.h) first = i, count = j - i, box = reach;
        i = j - 1;
    }
    // A window that lost its picture may have lost this one too.
    if (m_stale) m_stackCalls.clear();
    if (count == 0) {
        m_stackSeen.clear();
        dropStack();
        return false;
    }
    std::vector<Command> stack(cmds.begin() + static_cast<long>(first),
                               cmds.begin() + static_cast<long>(first + count));
    // A clip is compared by its box: its index differs from frame to frame.
    for (Command& c : stack) c.clip = -1;
    const bool holds = m_stack && m_stackCalls == stack && SDL_RectEquals(&m_stackBox, &box);
    const bool still = !m_stale && m_stackSeen == stack && SDL_RectEquals(&m_stackSeenBox, &box);
    m_stackSeen = stack;
    m_stackSeenBox = box;
    if (!holds) {
        // Drawn for a whole frame once the stack has stayed the same for a frame: while it
        // moves it would be drawn again every frame for nothing.
        if (!whole || !still) return false;
        if (m_stack) {
            int w = 0, h = 0;
            SDL_QueryTexture(m_stack, nullptr, nullptr, &w, &h);
            if (w != box.w || h != box.h) dropStack();
        }
        if (!m_stack) {
            // The software renderer blends differently into each pixel format: the picture
            // takes the drawable's, which whole frames are drawn on.
            const Uint32 format =
                m_surface ? m_surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
            m_stack = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
            if (!m_stack) return false;
            SDL_SetTextureBlendMode(m_stack, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m_stack, SDL_ScaleModeNearest);
        }
        // The same calls moved by whole pixels onto the picture: each pixel comes out as it
        // would on the frame, and the picture's own edges cut them as the drawable and the
        // clip would.
        RenderContext draw(m_renderer, m_layout.scale, m_layout.offsetX, m_layout.offsetY);
        for (size_t k = first; k < first + count; ++k) {
            Command c = cmds[k];
            c.clip = -1;
            c.dst.x -= float(box.x), c.dst.y -= float(box.y);
            c.bounds = c.dst;
            c.cover = {0, 0, 0, 0};
            draw.list().commands.push_back(c);
        }
        SDL_SetRenderTarget(m_renderer, m_stack);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const RenderCounts c = draw.replay(box.w, box.h);
        SDL_SetRenderTarget(m_renderer, nullptr);
        spent.drawCalls += c.drawCalls;
        spent.pixels += c.pixels;
        m_stackCalls = std::move(stack);
        m_stackBox = box;
    }
    Command picture;
    picture.kind = RenderList::Kind::Copy;
    picture.texture = m_stack;
    picture.textureId = UINT64_MAX - 1;  // no texture of the cache's
    picture.src = {0, 0, box.w, box.h};
    picture.dst = {float(box.x), float(box.y), float(box.w), float(box.h)};
    picture.bounds = picture.dst;
    picture.opaque = true;
    if (!kept) recorded = cmds;
    cmds.erase(cmds.begin() + static_cast<long>(first),
               cmds.begin() + static_cast<long>(first + count));
    cmds.insert(cmds.begin() + static_cast<long>(first), picture);
    return true;
}

std::optional<SDL_Color> Display::pixelOnScreen(int px, int py) const {
    if (!m_renderer || px < 0 || py < 0 || px >= m_layout.pixelWidth || py >= m_layout.pixelHeight)
        return std::nullopt;
    SDL_Rect r{px, py, 1, 1};
    Uint32 v = 0;
    // What the window holds: the kept frame when it is current, else the window's own buffer
    // (kept after a present by the software renderer; undefined on most others).
    SDL_Texture* before = SDL_GetRenderTarget(m_renderer);
    if (m_canvas && m_canvasCurrent) SDL_SetRenderTarget(m_renderer, m_canvas);
    int rc = SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, &v, 4);
    SDL_SetRenderTarget(m_renderer, before);
    if (rc != 0) return std::nullopt;
    const Uint8* b = reinterpret_cast<const Uint8*>(&v);
    return SDL_Color{b[0], b[1], b[2], b[3]};
}

SDL_Texture* Display::drawOnTarget(const Bounds& box, const DisplayObject& obj, bool useWorld,
                                   SDL_Color ground, int* pixelW, int* pixelH) {
    if (!m_renderer || box.empty()) return nullptr;
    float s = m_layout.scale;
    // A hair below whole pixels so that 205 points at scale 2 make 410 pixels, not 411.
    int pw = std::max(1, static_cast<int>(std::ceil(box.width() * s - 0.01f)));
    int ph = std::max(1, static_cast<int>(std::ceil(box.height() * s - 0.01f)));
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
    if (!target) {
        SDL_Log("capture target could not be made: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetRenderDrawColor(m_renderer, ground.r, ground.g, ground.b, ground.a);
    SDL_RenderClear(m_renderer);
    RenderContext rc(m_renderer, s, -box.xMin * s, -box.yMin * s);
    rc.textures = m_textures.get();
    rc.setViewport(pw, ph);
    Affine world = useWorld ? obj.worldTransform() : obj.localTransform();
    obj.draw(rc, world, obj.alpha);
    rc.replay(pw, ph);
    *pixelW = pw, *pixelH = ph;
    return target;
}

TexturePtr Display::renderToPicture(const Bounds& box, const DisplayObject& obj) {
    int pw = 0, ph = 0;
    SDL_Texture* target = drawOnTarget(box, obj, true, {0, 0, 0, 255}, &pw, &ph);
    if (!target) return nullptr;
    SDL_SetRenderTarget(m_renderer, nullptr);
    return m_textures->adopt(target, pixelScale(), true);
}

SDL_Surface* Display::renderToSurface(const Bounds& box, const DisplayObject& obj, bool useWorld) {
    int pw = 0, ph = 0;
    SDL_Texture* target = drawOnTarget(box, obj, useWorld, {0, 0, 0, 0}, &pw, &ph);
    if (!target) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                    out->pitch) != 0) {
        SDL_Log("capture could not be read: %s", SDL_GetError());
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

namespace {
bool writePng(SDL_Surface* s, const std::filesystem::path& file) {
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) SDL_Log("%s could not be written: %s", file.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}
}  // namespace

bool Display::save(const DisplayObject& obj, const std::filesystem::path& file) {
    return writePng(renderToSurface(obj.contentBounds(), obj, true), file);
}

bool Display::saveRegion(const DisplayObject& obj, const Bounds& localBox,
                         const std::filesystem::path& file) {
    return writePng(renderToSurface(Group::boxOf(localBox, obj.worldTransform()), obj, true), file);
}

bool Display::saveBounds(const Bounds& box, const std::filesystem::path& file) {
    return writePng(renderToSurface(box, *m_stage, false), file);
}

bool Display::screenshot(const std::filesystem::path& file) {
    Bounds all{m_layout.screenOriginX, m_layout.screenOriginY,
               m_layout.screenOriginX + m_layout.actualContentWidth,
               m_layout.screenOriginY + m_layout.actualContentHeight};
    // Opaque black behind everything, as the screen shows it.
    SDL_Surface* s = renderToSurface(all, *m_stage, false);
    if (!s) return false;
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(flat, nullptr, SDL_MapRGBA(flat->format, 0, 0, 0, 255));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, flat, nullptr);
    SDL_FreeSurface(s);
    return writePng(flat, file);
}

}  // namespace engine
