// What the controls need from the app: the display (stage, textures, fonts), the frame clock,
// timers, per-frame callbacks and the event bus (keys and typed text).
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/EnterFrame.h"
#include "engine/core/Events.h"
#include "engine/core/Timers.h"
#include "engine/display/Display.h"

namespace engine {

struct WidgetContext {
    Display& display;
    const FrameClock& clock;
    Timers& timers;
    EnterFrame& frames;
    EventBus& events;
};

}  // namespace engine
