/*
 * Builds images, animated sprites, buttons and switches from picture sheets that are read on first
 * use. The constructor only registers file names; loadSheet reads a sheet when a builder first
 * needs it and keeps the result, or the failure, in its record. The image, sprite and button
 * builders return null when the sheet or a frame is missing, so callers have to check. A Sprite
 * runs itself through a listener on the frame event, added by play and removed by pause or the
 * destructor. The switch uses picture files, or else a check box drawn here pixel by pixel from
 * distance functions.
 */
#include "managers/SpritesManager.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/widget/Widgets.h"
#include "managers/SoundManager.h"

namespace quivera {

namespace {
// Key, file name: the sheets of the game. The house's tutorial pages have a sheet each, so the
// house's first arrival holds only the page on screen.
const std::pair<const char*, const char*> SHEETS[] = {
    {"gui", "gui_sheet"},
    {"gui2", "gui2_sheet"},
    {"catalog", "catalog_sheet"},
    {"popups", "popups_sheet"},
    {"tuts_house1", "tutorial_house1_sheet"},
    {"tuts_house2", "tutorial_house2_sheet"},
    {"tuts_house3", "tutorial_house3_sheet"},
    {"tuts_house4", "tutorial_house4_sheet"},
    {"tuts_house5", "tutorial_house5_sheet"},
    {"tuts_house6", "tutorial_house6_sheet"},
    {"camera", "camera_sheet"},
    {"doors", "doors_sheet"},
    {"cards", "flatcards_sheet"},
    {"icons", "icons_sheet"},
    {"chat", "balloons_sheet"},
    {"fashion", "fashion_sheet"},
    {"dinner", "dinner_sheet"},
    {"wink", "wink_sheet"},
    {"help", "helppanel_sheet"},
    {"tuts_creator", "tutorial_creator_sheet"},
    {"tuts_activities", "tutorial_activities_sheet"},
};

// Coverage of a pixel by a shape given its signed distance (negative inside), one pixel wide.
float coverage(float distance) {
    // A pixel centre right on the edge (distance 0) gets 0.5; half a pixel inside or more gives 1,
    // half a pixel outside or more gives 0.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// Signed distance from a point to a rounded square centred on the origin. Taking absolute values
// folds the four quadrants into one, and the corner is then a circle around a point set in by the
// radius. With half 10 and radius 2, the point (10, 0) gives qx 2 and qy -8, so 2 + 0 - 2 = 0, on
// the edge; the centre gives 0 - 8 - 2 = -10.
float roundedBoxDistance(float px, float py, float half, float radius) {
    float qx = std::fabs(px) - half + radius, qy = std::fabs(py) - half + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // Position of the nearest point along the segment, clamped so that past an end the distance is
    // to that end, which rounds the stroke's tips. For (0,0) to (10,0) and the point (13,4), 1.3
    // becomes 1 and the distance is 5. The two ends must differ, or this divides by zero.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Channels run from 0 to 1. In blend the source colour is straight, while the destination holds
// colour already multiplied by its alpha.
struct Rgba {
    float r, g, b, a;
};

// Source-over, premultiplied in floats.
void blend(Rgba& dst, Rgba src, float cover) {
    // White at cover 0.5 over opaque blue (0, 0.48, 1) gives (0.5, 0.74, 1) with alpha still 1.
    float a = src.a * cover;
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}
}  // namespace

std::optional<int> SheetRecord::getFrameIndex(const std::string& name) const {
    if (!imageSheet) return std::nullopt;
    int i = imageSheet->frameIndex(name);
    // Frames count from 1, so zero or less from the sheet means the name is unknown.
    return i > 0 ? std::optional<int>(i) : std::nullopt;
}

// --- the animated sprite

Sprite::Sprite(engine::ImageSheetPtr sheet, SpriteSequence sequence, engine::EnterFrame& frames)
    : engine::Image(sheet, std::max(sequence.start, 1)), m_sequence(sequence), m_frames(frames) {
    // At least one picture, because step divides by the count and setSequenceFrame clamps between
    // 1 and it.
    m_sequence.count = std::max(m_sequence.count, 1);
}

Sprite::~Sprite() {
    // The listener captures this sprite, so it must not outlive it.
    if (m_callback) m_frames.remove(m_callback);
}

void Sprite::setSequenceFrame(int frame) {
    // The frame counts from 1 within the sequence: with start 5, frame 3 shows sheet frame 7.
    m_current = std::clamp(frame, 1, m_sequence.count);
    setFrame(m_sequence.start + m_current - 1);
}

void Sprite::play() {
    // A second call while playing must not add another listener, and a single picture has nothing
    // to animate.
    if (m_playing || m_sequence.count < 2) return;
    m_playing = true;
    // No time is known here, so the first step sets the starting moment.
    m_started = false;
    m_callback = m_frames.add([this](const engine::FrameEvent& e) { step(e.timeMs); });
}

void Sprite::pause() {
    // m_current is kept, which is what lets play carry on from the picture showing. Zero in
    // m_callback means that no listener is held.
    m_playing = false;
    if (m_callback) m_frames.remove(m_callback);
    m_callback = 0;
}

// Works out the picture from the time elapsed rather than by counting calls, so a slow display
// skips pictures instead of slowing the animation. With 4 pictures over 400 ms, each lasts 100 ms;
// at 950 ms that is 9 steps, so loop 2 and picture 2. The minimum of 1 ms keeps a very short run
// time from causing a division by zero.
void Sprite::step(uint64_t nowMs) {
    // Without a run time each display frame shows the next picture.
    uint64_t per = m_sequence.time > 0 ? std::max<uint64_t>(m_sequence.time / m_sequence.count, 1)
                                       : static_cast<uint64_t>(1000 / 60);
    if (!m_started) {
        m_started = true;
        // Resume from the frame showing.
        uint64_t into = (m_current - 1) * per;
        // Puts the start back by the pictures already shown: resuming at picture 3 with 100 ms
        // each at time 5000 gives 4800. The times are unsigned, so an early clock is held at 0
        // instead of wrapping.
        m_startMs = nowMs >= into ? nowMs - into : 0;
    }
    uint64_t steps = (nowMs - m_startMs) / per;
    uint64_t loop = steps / m_sequence.count;
    // A loopCount of zero or less repeats until paused. When the loops run out, the last picture
    // stays up; without the return, the line below would go back to the first.
    if (m_sequence.loopCount > 0 && loop >= static_cast<uint64_t>(m_sequence.loopCount)) {
        setSequenceFrame(m_sequence.count);
        pause();
        return;
    }
    setSequenceFrame(static_cast<int>(steps % m_sequence.count) + 1);
}

// --- the manager

SpritesManager::SpritesManager(engine::Display& display, engine::Widgets& widgets,
                               SoundManager& sound, engine::EnterFrame& frames)
    : m_display(display), m_widgets(widgets), m_sound(sound), m_frames(frames) {
    for (const auto& [key, file] : SHEETS) m_sheets[key].filename = file;
}

// Data that lacks a frame asks for it again on every build of the screen: once is enough.
void SpritesManager::warnOnce(const std::string& message) {
    if (m_warned.insert(message).second) engine::logWarning(message);
}

// Gives the path without loading anything; an unknown key gives an empty text.
std::string SpritesManager::sheetPicture(const std::string& sheet) {
    for (const auto& [key, file] : SHEETS)
        if (sheet == key) return std::string("sprites/") + file + ".png";
    return "";
}

// Null means an unknown key only. A sheet that could not be read still returns its record, with
// imageSheet null, so callers test both.
SheetRecord* SpritesManager::loadSheet(const std::string& sheet) {
    auto it = m_sheets.find(sheet);
    if (it == m_sheets.end()) return nullptr;
    SheetRecord& rec = it->second;
    // The display reports the file that failed; a sheet that failed once stays absent.
    if (!rec.imageSheet && !rec.failed) {
        std::string base = "sprites/" + rec.filename;
        rec.imageSheet = m_display.newImageSheet(base + ".png", base + ".json");
        rec.failed = rec.imageSheet == nullptr;
    }
    return &rec;
}

void SpritesManager::releaseSheet(const std::string& sheet) {
    auto it = m_sheets.find(sheet);
    // Drops only the manager's own reference. The failed mark is left as it was, so a sheet that
    // had loaded is read again on the next request.
    if (it != m_sheets.end()) it->second.imageSheet.reset();
}

engine::ImagePtr SpritesManager::frameImage(engine::Group* parent, const std::string& sheet,
                                            const std::string& frame, std::optional<float> width,
                                            std::optional<float> height) {
    SheetRecord* rec = loadSheet(sheet);
    if (!rec || !rec->imageSheet) return nullptr;
    std::optional<int> index = rec->getFrameIndex(frame);
    if (!index) {
        warnOnce("sprites: the sheet " + sheet + " has no frame " + frame);
        return nullptr;
    }
    // Width and height fall back to the frame's own size separately: giving one does not scale the
    // other to match.
    const engine::SheetFrame* f = rec->imageSheet->frame(*index);
    return m_display.newImageRect(parent, rec->imageSheet, *index, width.value_or(f->width),
                                  height.value_or(f->height));
}

engine::ImagePtr SpritesManager::newImageRect(engine::Group* parent, const std::string& sheet,
                                              const std::string& frame, std::optional<float> x,
                                              std::optional<float> y, std::optional<float> width,
                                              std::optional<float> height) {
    engine::ImagePtr img = frameImage(parent, sheet, frame, width, height);
    // Position is applied only when x is given; a y on its own is ignored, and an x on its own
    // puts y at 0.
    if (img && x) {
        img->x = *x;
        img->y = y.value_or(0);
    }
    return img;
}

engine::ImagePtr SpritesManager::newPatternRect(engine::Group* parent, const std::string& sheet,
                                                const std::string& frame, float x, float y,
                                                std::optional<float> width,
                                                std::optional<float> height) {
    engine::ImagePtr img = frameImage(parent, sheet, frame, width, height);
    if (img) img->x = x, img->y = y;
    return img;
}

SpritePtr SpritesManager::newSprite(engine::Group* parent, const std::string& sheet,
                                    const SpriteSequence& sequence, float x, float y) {
    SheetRecord* rec = loadSheet(sheet);
    if (!rec || !rec->imageSheet) return nullptr;
    // The last frame used is start + count - 1, so start 5 with count 4 needs a sheet of at least
    // 8 frames. A count below 1 is taken as 1, as the Sprite constructor does.
    if (sequence.start < 1 ||
        sequence.start + std::max(sequence.count, 1) - 1 > rec->imageSheet->numFrames()) {
        warnOnce("sprites: the sequence runs past the frames of " + sheet);
        return nullptr;
    }
    // The sprite shows its first picture and stands still until play is called. Without a parent
    // it goes on the stage.
    auto sprite = std::make_shared<Sprite>(rec->imageSheet, sequence, m_frames);
    sprite->x = x, sprite->y = y;
    (parent ? *parent : static_cast<engine::Group&>(m_display.stage())).insert(sprite);
    return sprite;
}

std::shared_ptr<engine::Button> SpritesManager::newButton(
    engine::Group* parent, const std::string& name, const std::string& sheet,
    const std::string& defaultFrame, const std::string& overFrame, ButtonHandler handler, float x,
    float y, const std::string& label) {
    return newButton(parent, name, sheet, defaultFrame, overFrame, std::move(handler), x, y, label,
                     engine::ButtonOptions{});
}

std::shared_ptr<engine::Button> SpritesManager::newButton(
    engine::Group* parent, const std::string& name, const std::string& sheet,
    const std::string& defaultFrame, const std::string& overFrame, ButtonHandler handler, float x,
    float y, const std::string& label, const engine::ButtonOptions& options) {
    SheetRecord* rec = loadSheet(sheet);
    if (!rec || !rec->imageSheet) return nullptr;
    std::optional<int> def = rec->getFrameIndex(defaultFrame);
    std::optional<int> over = rec->getFrameIndex(overFrame);
    if (!def || !over) {
        warnOnce("sprites: the sheet " + sheet + " lacks a frame of button " + name);
        return nullptr;
    }
    // The caller's options are the base, and the explicit arguments overwrite them. An empty label
    // argument leaves the label in the options standing.
    engine::ButtonOptions o = options;
    o.id = name;
    o.x = x, o.y = y;
    o.sheet = rec->imageSheet;
    o.defaultFrame = *def;
    o.overFrame = *over;
    if (!label.empty()) o.label = label;
    // Handlers that came in with the options are dropped, so only the handler argument answers the
    // button.
    o.onEvent = nullptr, o.onPress = nullptr, o.onRelease = nullptr;
    // Compares frame numbers, not names. The callback made here captures the manager, which
    // therefore has to outlive such a button.
    if (*def == *over) {
        // One picture for both states: the click and a light-blue tint say it is pressed.
        o.onEvent = [this, handler](const engine::ButtonEvent& e) {
            engine::Image* picture = e.target ? e.target->defaultImage() : nullptr;
            switch (e.phase) {
                case engine::TouchPhase::Began:
                    m_sound.playSoundEffect(EVENT_BTNCLICK);
                    if (picture) picture->setFillColor(PRESS_TINT_R, PRESS_TINT_G, PRESS_TINT_B, 1);
                    break;
                case engine::TouchPhase::Ended:
                    // White gives the picture its own colours back, and it comes before the
                    // handler so the tint is already gone whatever the handler does.
                    if (picture) picture->setFillColor(1, 1, 1, 1);
                    if (handler) handler(e);
                    break;
                // A cancelled touch clears the tint but does not call the handler.
                case engine::TouchPhase::Cancelled:
                    if (picture) picture->setFillColor(1, 1, 1, 1);
                    break;
                case engine::TouchPhase::Moved:
                    break;
            }
        };
    } else {
        // Two pictures: the change of frame shows the press, so neither tint nor click sound is
        // added here.
        o.onRelease = handler;
    }
    return m_widgets.newButton(o, parent);
}

std::shared_ptr<engine::Switch> SpritesManager::newSwitch(engine::Group* parent,
                                                          const std::string& id,
                                                          SwitchHandler onPress, bool initialState,
                                                          float left, float top) {
    engine::SwitchOptions o;
    o.id = id;
    o.left = left, o.top = top;
    // The game's own check box; the kit's drawn one only when its pictures cannot be read.
    // Held until the switch has its own references, so each picture is read once.
    const engine::TexturePtr on = m_display.textures().load(CHECKBOX_ON_FILE);
    // Both pictures are needed, so the second is not tried once the first has failed; a single one
    // is not mixed with the drawn kind.
    const engine::TexturePtr off = on ? m_display.textures().load(CHECKBOX_OFF_FILE) : nullptr;
    if (on && off) {
        o.onFile = CHECKBOX_ON_FILE;
        o.offFile = CHECKBOX_OFF_FILE;
        o.width = o.height = CHECKBOX_SIZE;
    } else {
        o.sheet = checkBoxSheet();
        // These numbers follow the order of the frame list at the end of checkBoxSheet.
        o.frameOn = 1, o.frameOff = 2;
    }
    o.initialSwitchState = initialState;
    if (onPress) o.onPress = [onPress](const engine::SwitchEvent& e) { onPress(e.isOn); };
    return m_widgets.newSwitch(o, parent);
}

// The kit's check box in its iOS look, drawn once at four times its size: a white rounded
// square with a grey edge, and the same filled blue with a white tick when on.
const engine::ImageSheetPtr& SpritesManager::checkBoxSheet() {
    // Drawn once and kept. If the surface cannot be created the result is a null pointer, and the
    // next call tries again.
    if (m_checkBox) return m_checkBox;
    const int scale = 4;
    const int side = static_cast<int>(CHECKBOX_SIZE) * scale;
    // Both states share one surface side by side, hence the double width. RGBA32 puts the bytes in
    // the order red, green, blue, alpha on every platform, which the writes to p rely on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side * 2, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return m_checkBox;
    const Rgba edge{0.62f, 0.64f, 0.68f, 1}, white{1, 1, 1, 1}, blue{0, 0.48f, 1, 1};
    // Measured in enlarged pixels: a margin of 2 units around the box, corners of 6 and an edge of
    // 1.5, each times the scale.
    const float half = side / 2.f - 2 * scale, radius = 6.f * scale, border = 1.5f * scale;
    auto* px = static_cast<uint8_t*>(surface->pixels);
    for (int frame = 0; frame < 2; ++frame) {
        bool on = frame == 0;
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                // The pixel's centre, measured from the middle of the square. With a side of 8 the
                // values run from -3.5 to 3.5, so the drawing is symmetrical.
                float cx = i + 0.5f - side / 2.f, cy = j + 0.5f - side / 2.f;
                float d = roundedBoxDistance(cx, cy, half, radius);
                Rgba c{0, 0, 0, 0};
                blend(c, on ? blue : edge, coverage(d));
                // Adding the border to the distance shrinks the shape, so the white leaves a grey
                // ring 1.5 * 4 = 6 pixels wide.
                if (!on) blend(c, white, coverage(d + border));
                if (on) {
                    float u = half / 11.f;  // the tick in units of the box
                    // The y axis points down: the first stroke falls to (-2, 4.5) and the second
                    // rises to the upper right. Taking the nearer stroke and blending once avoids
                    // a double-covered joint.
                    float dt =
                        std::min(segmentDistance(cx, cy, -6 * u, 0.5f * u, -2 * u, 4.5f * u),
                                 segmentDistance(cx, cy, -2 * u, 4.5f * u, 6 * u, -4.5f * u));
                    // The distance is to the stroke's middle line, so 1.4 * 4 = 5.6 pixels on each
                    // side make it 11.2 pixels thick.
                    blend(c, white, coverage(dt - 1.4f * scale));
                }
                // Rows are pitch bytes apart, which may be more than the pixels fill; the second
                // state starts one side further right.
                uint8_t* p = px + j * surface->pitch + (frame * side + i) * 4;
                // Straight alpha, as the renderer expects.
                float a = c.a > 0 ? c.a : 1;
                // Dividing by alpha undoes the multiplication in blend: a half-covered grey edge
                // holds 0.31 at alpha 0.5 and is stored as 0.62. Fully clear pixels divide by 1
                // instead of 0.
                p[0] = engine::Color::toByte(c.r / a);
                p[1] = engine::Color::toByte(c.g / a);
                p[2] = engine::Color::toByte(c.b / a);
                p[3] = engine::Color::toByte(c.a);
            }
        }
    }
    // The scale goes along because the frames below are laid out in CHECKBOX_SIZE units, not in
    // the enlarged pixels.
    engine::TexturePtr texture = m_display.textures().fromSurface(surface, scale);
    SDL_FreeSurface(surface);
    std::vector<engine::SheetFrame> frames = {
        {"on", 0, 0, CHECKBOX_SIZE, CHECKBOX_SIZE},
        {"off", CHECKBOX_SIZE, 0, CHECKBOX_SIZE, CHECKBOX_SIZE}};
    m_checkBox =
        std::make_shared<engine::ImageSheet>(texture, frames, CHECKBOX_SIZE * 2, CHECKBOX_SIZE);
    return m_checkBox;
}

}  // namespace quivera
