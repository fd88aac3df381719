// The window and the 320 x 480 content area letter-boxed in it; the stage, builders for display
// objects, drawing, and saving as PNG. Headless, it draws into a surface and opens no window.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Rect.h"
#include "engine/display/RenderContext.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/display/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Where the content area lands in a drawable of a given pixel size.
struct ContentLayout {
    float scale = 1;                 // pixels per content point
    float offsetX = 0, offsetY = 0;  // pixels from the drawable's corner to content (0, 0)
    float screenOriginX = 0, screenOriginY = 0;  // the visible top-left corner, in points
    float actualContentWidth = 0, actualContentHeight = 0;  // the visible area, in points
    int pixelWidth = 0, pixelHeight = 0;
    std::string imageSuffix;
};

struct DisplayOptions {
    int width = 640, height = 960;  // window size in window points
    bool headless = false;
    bool fullscreen = false;
    std::filesystem::path assetDir{};
    std::string title = "Quivera";
    // Pictures the first screen shows: decoded while the renderer is being made, the slowest
    // step of opening the window, and held until the first frame has been shown.
    std::vector<std::string> firstPictures{};
};

class Display {
public:
    static constexpr float contentWidth = 320, contentHeight = 480;
    static constexpr float contentCenterX = 160, contentCenterY = 240;

    static ContentLayout computeLayout(int pixelWidth, int pixelHeight);

    explicit Display(const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const ContentLayout& layout() const { return m_layout; }
    float screenOriginX() const { return m_layout.screenOriginX; }
    float screenOriginY() const { return m_layout.screenOriginY; }
    float actualContentWidth() const { return m_layout.actualContentWidth; }
    float actualContentHeight() const { return m_layout.actualContentHeight; }
    float pixelScale() const { return m_layout.scale; }
    // Points per pixel, as the phones report it.
    float contentScaleX() const { return 1 / m_layout.scale; }
    const std::string& imageSuffix() const { return m_layout.imageSuffix; }

    Stage& stage() { return *m_stage; }
    TextureCache& textures() { return *m_textures; }
    const std::shared_ptr<FontLibrary>& fonts() const { return m_fonts; }

    // Builders: a null parent puts the object on the stage, on top. x, y place the centre.
    GroupPtr newGroup(Group* parent = nullptr);
    RectPtr newRect(Group* parent, float x, float y, float w, float h);
    RectPtr newRoundedRect(Group* parent, float x, float y, float w, float h, float radius);
    // A picture file (relative to the assets, or absolute) at its natural size in points, or at
    // w x h; nullptr when it cannot be read.
    ImagePtr newImage(Group* parent, const std::string& path, float x = 0, float y = 0);
    ImagePtr newImageRect(Group* parent, const std::string& path, float w, float h);
    // A sheet frame (1-based) at its own size, or at w x h; nullptr for a missing frame.
    ImagePtr newImage(Group* parent, const ImageSheetPtr& sheet, int frame);
    ImagePtr newImageRect(Group* parent, const ImageSheetPtr& sheet, int frame, float w, float h);
    TextPtr newText(Group* parent, const TextOptions& options);
    EmbossedTextPtr newEmbossedText(Group* parent, const TextOptions& options);
    // A sheet from its picture and its data file ("sprites/gui_sheet.png",
    // "sprites/gui_sheet.json"); shared while in use.
    ImageSheetPtr newImageSheet(const std::string& imagePath, const std::string& dataPath);

    // Draws the stage and shows it, unless it would show exactly what is on screen already
    // (then it returns false and the window keeps its picture). force draws it whole and shows
    // it anyway.
    bool draw(bool force = false);
    // The next draw() shows its frame whatever it holds: the window lost its picture (exposed,
    // resized, restored).
    void invalidate() { m_stale = true; }
    // What the last frame shown cost, and how many draw() calls showed a frame or did not.
    const RenderCounts& lastCounts() const { return m_lastCounts; }
    uint64_t framesPresented() const { return m_presented; }
    // How the last draw() went, for tracing slow frames: the time spent walking the tree and
    // comparing, sending the calls, and presenting, and which way the frame went out.
    struct DrawTrace {
        double walkMs = 0, sendMs = 0, presentMs = 0;
        // '-' nothing new, 'w' whole through the kept frame, 'd' whole straight to the window,
        // 'b' boxes on the kept frame
        char way = '-';
        int boxes = 0;
        // For a change in boxes: what redrawing them and the whole frame would fill, in screens.
        double boxScreens = 0, wholeScreens = 0;
        bool pictureDrawn = false;  // the picture under a veil or of a stack was drawn again
    };
    const DrawTrace& lastTrace() const { return m_trace; }
    uint64_t framesSkipped() const { return m_skipped; }
    // A pixel of the frame last shown, for tests.
    std::optional<SDL_Color> pixelOnScreen(int px, int py) const;
    // The calls of the frame on screen, for benchmarks that look at where the pixels go.
    const RenderList& shownList() const { return m_shown; }
    // Writes the object as a PNG at full pixel resolution, cut to its own bounds.
    bool save(const DisplayObject& obj, const std::filesystem::path& file);
    // Writes the part of an object inside a box of its own coordinates (a figure's 205 x 333
    // frame, the face square within it), drawn alone on a transparent ground.
    bool saveRegion(const DisplayObject& obj, const Bounds& localBox,
                    const std::filesystem::path& file);
    // Writes the part of the screen inside a box of content points.
    bool saveBounds(const Bounds& box, const std::filesystem::path& file);
    // Draws once and writes the whole drawable.
    bool screenshot(const std::filesystem::path& file);
    // The part of an object inside a box of content points, drawn alone on a transparent
    // ground at full pixel resolution (the caller frees it); nullptr without a renderer.
    SDL_Surface* renderToSurface(const Bounds& box, const DisplayObject& obj, bool useWorld);
    // The same drawn over opaque black, kept as a picture of its own (no copy through memory): what
    // the screen shows there, for a scene that is let go while it fades out. nullptr without a
    // renderer.
    TexturePtr renderToPicture(const Bounds& box, const DisplayObject& obj);

    // Window to content coordinates (window points, as mouse events give them).
    Point windowToContent(float wx, float wy) const;
    // A touch position given as a fraction of the window (SDL finger events).
    Point normalizedToContent(float nx, float ny) const;
    void toggleFullscreen();
    bool isFullscreen() const { return m_fullscreen; }
    // Re-reads the drawable size after the window changed; the letter-box follows.
    void handleResize();
    // Headless: lays the content out as on a drawable of this size (screenshots take it; the
    // frame buffer keeps its first size). Nothing with a window.
    void resizeHeadless(int pixelWidth, int pixelHeight);

    bool isHeadless() const { return m_headless; }
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    // After a frame is shown: lets go of the first screen's pictures (those it shows are held
    // by its images), and the workers decode fewer ahead from the first one on.
    void releaseFirstPictures() {
        m_firstPictures.clear();
        if (!m_firstFrameShown) {
            m_firstFrameShown = true;
            m_textures->firstFrameShown();
        }
    }
    size_t firstPicturesHeld() const { return m_firstPictures.size(); }

private:
    // A target of the box's pixels with the object drawn on the ground colour, left as the
    // renderer's target (the caller frees it); nullptr without a renderer.
    SDL_Texture* drawOnTarget(const Bounds& box, const DisplayObject& obj, bool useWorld,
                              SDL_Color ground, int* pixelW, int* pixelH);
    template <typename T>
    std::shared_ptr<T> adopt(Group* parent, std::shared_ptr<T> obj) {
        (parent ? *parent : static_cast<Group&>(*m_stage)).insert(obj);
        return obj;
    }

    bool m_headless;
    bool m_fullscreen = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;      // headless frame buffer
    int m_headlessW = 0, m_headlessH = 0;  // the size it stands for, once resized
    std::shared_ptr<int> m_alive;
    ContentLayout m_layout;
    std::unique_ptr<TextureCache> m_textures;
    std::vector<TexturePtr> m_firstPictures;
    bool m_firstFrameShown = false;
    std::shared_ptr<FontLibrary> m_fonts;
    std::shared_ptr<Stage> m_stage;
    std::map<std::string, std::weak_ptr<ImageSheet>> m_sheets;
    // The frame on screen, to tell whether the next one differs.
    RenderList m_shown;
    bool m_stale = true;
    // The frame on screen, kept so that a small change draws only the pixels it touches.
    SDL_Texture* m_canvas = nullptr;
    int m_canvasW = 0, m_canvasH = 0;
    bool m_canvasCurrent = false;  // the kept frame holds the picture on screen
    // While it is behind: the frame it holds (recorded as m_shown is), so that it is brought up
    // to date by drawing again only what differs from it; empty when it holds nothing usable.
    RenderList m_canvasList;
    bool m_canvasHeld = false;
    // The boxes that bring the kept frame to the frame recorded in `list` (the boxes that changed
    // on screen when it is current), or nullopt when it must be drawn whole.
    std::optional<std::vector<SDL_Rect>> keptFrameBoxes(
        const RenderList& list, const std::optional<std::vector<SDL_Rect>>& changed) const;
    bool m_lastWhole = false;  // the last frame shown was drawn whole
    // The last frame shown changed so much that the whole frame cost no more than its boxes
    // and the copy of the kept frame.
    bool m_lastBig = false;
    // What lies under a full-screen veil (a modal overlay's), drawn once while it stays the
    // same: a frame then draws it as one picture, and only what is over the veil call by call.
    SDL_Texture* m_under = nullptr;
    RenderList m_underList;  // the frame it was drawn from
    size_t m_underEnd = 0;   // its calls, the veil's included
    void dropUnder();
    // Puts the picture of what lies under the veil in place of those calls when it holds them,
    // drawing it first for a whole frame when they are as in the frame on screen, and moves the
    // calls as recorded into `recorded`; false when the calls are sent as they are. What
    // drawing it cost goes into `spent`.
    bool useUnder(RenderList& list, std::vector<RenderList::Command>& recorded, RenderCounts& spent,
                  bool whole);
    // An opaque picture with see-through ones laid at exactly its box (a room and its
    // vignette), drawn once into one picture of the part that shows while they stay the same.
    SDL_Texture* m_stack = nullptr;
    std::vector<RenderList::Command> m_stackCalls;  // the calls it was drawn from
    std::vector<RenderList::Command> m_stackSeen;   // the stack of the frame before
    SDL_Rect m_stackBox{0, 0, 0, 0};                // where it lies on the drawable
    SDL_Rect m_stackSeenBox{0, 0, 0, 0};
    void dropStack();
    // Puts the stack's picture in place of its calls when it holds them, drawing it first for a
    // whole frame when the stack is as in the frame before; the calls as recorded go into
    // `recorded` unless `kept` says they are there already. What drawing it cost goes into
    // `spent`.
    bool useStack(RenderList& list, std::vector<RenderList::Command>& recorded, bool kept,
                  RenderCounts& spent, bool whole);
    RenderCounts m_lastCounts;
    DrawTrace m_trace;
    uint64_t m_presented = 0, m_skipped = 0;
};

}  // namespace engine
