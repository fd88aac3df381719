// A push button from one or two sheet frames (default and over) or picture files, with an
// optional label whose colour follows the press. It fires on release inside; a finger that
// slides off and lifts elsewhere cancels. Inside a scroll view a drag hands the touch over.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

class Button;

struct ButtonEvent {
    TouchPhase phase = TouchPhase::Began;
    Button* target = nullptr;
    float x = 0, y = 0, xStart = 0, yStart = 0;
};

struct ButtonOptions {
    std::string id{};  // becomes the button's name
    float x = 0, y = 0;
    // From a sheet: the over frame may be 0 or equal the default for a one-picture button.
    ImageSheetPtr sheet{};
    int defaultFrame = 0, overFrame = 0;
    // Or from picture files.
    std::string defaultFile{}, overFile{};
    float width = 0, height = 0;  // 0: the picture's own size
    std::string label{};
    std::string font = fonts::SYSTEM;
    float fontSize = 14;
    Color labelColorDefault{0, 0, 0, 1};
    Color labelColorOver{0, 0, 0, 1};
    bool emboss = false;
    float labelXOffset = 0, labelYOffset = 0;
    bool isEnabled = true;
    // onEvent gets every phase; onPress the began one, onRelease an end inside the button.
    std::function<void(const ButtonEvent&)> onEvent{};
    std::function<void(const ButtonEvent&)> onPress{};
    std::function<void(const ButtonEvent&)> onRelease{};
};

class Button : public Group {
public:
    Button(const WidgetContext& ctx, const ButtonOptions& options);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isPressed() const { return m_pressed; }
    void setLabel(const std::string& text);
    std::string getLabel() const { return m_label ? m_label->text() : std::string(); }

    Image* defaultImage() const { return m_default.get(); }
    Image* overImage() const { return m_over.get(); }
    Text* label() const { return m_label.get(); }

    std::function<void(const ButtonEvent&)> onEvent, onPress, onRelease;

private:
    bool handleTouch(const TouchEvent& e);
    void showPressed(bool pressed);
    void fire(TouchPhase phase, const TouchEvent& e);

    std::shared_ptr<Image> m_default, m_over;
    std::shared_ptr<Text> m_label;
    Color m_labelDefault, m_labelOver;
    bool m_enabled;
    bool m_pressed = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
