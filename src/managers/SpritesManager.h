// The game's sprite sheets, loaded the first time they are used and kept for the run (unless
// released: a tutorial's pages once they have been passed), and the interface objects built from
// their frames: images, stretched panels, animated sprites, buttons (with the click and the
// light-blue press tint) and check-box switches.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/EnterFrame.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"

namespace engine {
class Display;
class Group;
class Button;
struct ButtonEvent;
struct ButtonOptions;
class Switch;
class Widgets;
}  // namespace engine

namespace quivera {

class SoundManager;

// A sheet of the registry: its file name and, once loaded, its frames and picture.
struct SheetRecord {
    std::string filename;
    engine::ImageSheetPtr imageSheet;  // null until loaded
    bool failed = false;               // its files could not be read: not tried again

    bool isLoaded() const { return imageSheet != nullptr; }
    // 1-based frame number, absent for a name the sheet does not have (or a sheet not loaded).
    std::optional<int> getFrameIndex(const std::string& name) const;
};

// First frame and number of frames of an animation; time is the whole run in ms (0: 1 frame
// per display frame), loopCount 0 for ever.
struct SpriteSequence {
    int start = 1;
    int count = 1;
    uint64_t time = 0;
    int loopCount = 0;
};

// An animated picture over a run of a sheet's frames. Frames count from 1 within the sequence.
class Sprite : public engine::Image {
public:
    Sprite(engine::ImageSheetPtr sheet, SpriteSequence sequence, engine::EnterFrame& frames);
    ~Sprite() override;

    void setSequenceFrame(int frame);
    int sequenceFrame() const { return m_current; }
    int numFrames() const { return m_sequence.count; }
    void play();
    void pause();
    bool isPlaying() const { return m_playing; }

private:
    void step(uint64_t nowMs);

    SpriteSequence m_sequence;
    engine::EnterFrame& m_frames;
    engine::FrameCallbackId m_callback = 0;
    int m_current = 1;
    bool m_playing = false;
    uint64_t m_startMs = 0;
    bool m_started = false;
};

using SpritePtr = std::shared_ptr<Sprite>;
using ButtonHandler = std::function<void(const engine::ButtonEvent&)>;
using SwitchHandler = std::function<void(bool isOn)>;

class SpritesManager {
public:
    // Light blue laid over a one-picture button while it is pressed.
    static constexpr float PRESS_TINT_R = 0.4f, PRESS_TINT_G = 0.6f, PRESS_TINT_B = 1.f;

    // Size in points of the kit's check box.
    static constexpr float CHECKBOX_SIZE = 30;
    static constexpr const char* CHECKBOX_ON_FILE = "images/checkbox_on.png";
    static constexpr const char* CHECKBOX_OFF_FILE = "images/checkbox_off.png";

    SpritesManager(engine::Display& display, engine::Widgets& widgets, SoundManager& sound,
                   engine::EnterFrame& frames);

    // The registry record, loading the sheet on its first use; nullptr for an unknown key.
    SheetRecord* loadSheet(const std::string& sheet);
    // The picture file of a sheet ("sprites/gui_sheet.png"); empty for an unknown key.
    static std::string sheetPicture(const std::string& sheet);
    const std::map<std::string, SheetRecord>& sheets() const { return m_sheets; }
    // Lets a sheet that is seldom needed go: pictures showing it keep it until they go, and its
    // next use loads it again.
    void releaseSheet(const std::string& sheet);

    // Builders. A null parent puts the object on the stage, like the engine's own builders.
    // Every one gives nullptr for an unknown sheet key; an unknown frame name is logged and
    // gives nullptr too.

    // The frame at its own size (or width x height), centred at (x, y) when x is given.
    engine::ImagePtr newImageRect(engine::Group* parent, const std::string& sheet,
                                  const std::string& frame, std::optional<float> x = std::nullopt,
                                  std::optional<float> y = std::nullopt,
                                  std::optional<float> width = std::nullopt,
                                  std::optional<float> height = std::nullopt);
    // A panel of width x height centred at (x, y), filled with the frame stretched over it.
    engine::ImagePtr newPatternRect(engine::Group* parent, const std::string& sheet,
                                    const std::string& frame, float x, float y,
                                    std::optional<float> width = std::nullopt,
                                    std::optional<float> height = std::nullopt);
    SpritePtr newSprite(engine::Group* parent, const std::string& sheet,
                        const SpriteSequence& sequence, float x, float y);
    // A push button from two frames, centred at (x, y), named `name`. With one picture for both
    // states it clicks and turns light blue on touch began, and calls the handler on touch ended;
    // a cancelled touch only clears the tint. With two pictures the kit swaps them and the
    // handler is called on touch ended.
    std::shared_ptr<engine::Button> newButton(engine::Group* parent, const std::string& name,
                                              const std::string& sheet,
                                              const std::string& defaultFrame,
                                              const std::string& overFrame, ButtonHandler handler,
                                              float x, float y, const std::string& label = "");
    // As above with further options for the kit; the sheet, frames, label and handler given
    // here take precedence over the options'.
    std::shared_ptr<engine::Button> newButton(engine::Group* parent, const std::string& name,
                                              const std::string& sheet,
                                              const std::string& defaultFrame,
                                              const std::string& overFrame, ButtonHandler handler,
                                              float x, float y, const std::string& label,
                                              const engine::ButtonOptions& options);
    // A check-box switch with its top-left corner at (left, top).
    std::shared_ptr<engine::Switch> newSwitch(engine::Group* parent, const std::string& id,
                                              SwitchHandler onPress, bool initialState, float left,
                                              float top);

private:
    engine::ImagePtr frameImage(engine::Group* parent, const std::string& sheet,
                                const std::string& frame, std::optional<float> width,
                                std::optional<float> height);
    const engine::ImageSheetPtr& checkBoxSheet();
    void warnOnce(const std::string& message);

    engine::Display& m_display;
    engine::Widgets& m_widgets;
    SoundManager& m_sound;
    engine::EnterFrame& m_frames;
    std::map<std::string, SheetRecord> m_sheets;
    engine::ImageSheetPtr m_checkBox;  // drawn the first time a switch is made
    std::set<std::string> m_warned;
};

}  // namespace quivera
