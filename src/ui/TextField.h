// The game's framed text entry (the player's name): a rounded, stroked frame drawn by the game
// with the engine's single-line field laid inside it, living and going with the frame's group.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EnterFrame.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/widget/TextField.h"
#include "ui/Kit.h"
#include "ui/Style.h"

namespace quivera {

// Every option may be left out; the defaults are given beside each.
struct TextFieldOptions {
    float x = 0, y = 0;          // the centre, in the parent's coordinates
    std::optional<float> width;  // 0.75 x the logical screen width
    float height = 20;
    std::string text;                   // the initial text
    std::string inputType = "default";  // the keyboard kind
    std::string font = engine::fonts::SYSTEM;
    std::optional<float> fontSize;  // 0.67 x height
    std::optional<float> padding;   // the text's inset inside the field, 0.2 x height
    float strokeWidth = 2;
    std::optional<float> cornerRadius;  // 0.33 x height
    engine::Color strokeColor = ui::palette::BLACK;
    engine::Color backgroundColor = ui::palette::WHITE;
    std::function<void(const engine::TextFieldEvent&)> listener;
};

// The frame's group. The field inside is `textField`; it is null once the group has been taken
// off the screen, which also ends the group's per-frame watch.
class FramedTextField : public engine::Group {
public:
    explicit FramedTextField(engine::EnterFrame& frames);
    ~FramedTextField() override;

    engine::RectPtr frame;
    engine::TextFieldPtr textField;

    // Whether the group still watches for its removal (one per-frame callback).
    bool isWatching() const { return m_watch != 0; }

private:
    friend std::shared_ptr<FramedTextField> newTextField(const ui::Kit&, engine::EnterFrame&,
                                                         const TextFieldOptions&, engine::Group*);
    void watch();
    void release();

    engine::EnterFrame& m_frames;
    engine::FrameCallbackId m_watch = 0;
    bool m_seenOnStage = false;
};
using FramedTextFieldPtr = std::shared_ptr<FramedTextField>;

// The field in parent (none: the stage), centred at (x, y).
FramedTextFieldPtr newTextField(const ui::Kit& kit, engine::EnterFrame& frames,
                                const TextFieldOptions& options = {},
                                engine::Group* parent = nullptr);

}  // namespace quivera
