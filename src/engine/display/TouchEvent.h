// What a touch listener receives: the phase, where the finger is in content coordinates and
// where the touch began. The mouse is touch 0 on the desktop.
#pragma once

#include <cstdint>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            // content coordinates
    float xStart = 0, yStart = 0;  // where this touch began
    int64_t id = 0;
    uint64_t timeMs = 0;
    DisplayObject* target = nullptr;  // the object the event is delivered to
};

struct TapEvent {
    float x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

}  // namespace engine
