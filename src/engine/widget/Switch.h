// A check-box switch: an on and an off picture (sheet frames or files, or the kit's own drawn
// box), an id, a state that a tap toggles, and a press callback told the new state. Placed by
// its top-left corner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

class Switch;

struct SwitchEvent {
    Switch* target = nullptr;
    bool isOn = false;
};

struct SwitchOptions {
    std::string id{};
    float left = 0, top = 0;
    ImageSheetPtr sheet{};
    int frameOn = 0, frameOff = 0;
    std::string onFile{}, offFile{};
    float width = 0, height = 0;  // 0: the picture's own size
    bool initialSwitchState = false;
    std::function<void(const SwitchEvent&)> onPress{};
};

class Switch : public Group {
public:
    Switch(const WidgetContext& ctx, const SwitchOptions& options);

    const std::string& id() const { return name; }
    bool isOn() const { return m_on; }
    // Changes the state without calling onPress.
    void setState(bool on);

    std::function<void(const SwitchEvent&)> onPress;

private:
    bool handleTouch(const TouchEvent& e);

    DisplayObjectPtr m_onImage, m_offImage;
    bool m_on;
    bool m_pressed = false;
};

using SwitchPtr = std::shared_ptr<Switch>;

}  // namespace engine
