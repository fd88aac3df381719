// Turns SDL's input into the game's: the mouse as finger 0 and real touches as fingers of their
// own (both as content-coordinate touches on the stage), keys and typed text on the bus, F11 for
// full screen and F5 for a shake on the desktop.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>

#include "engine/display/TouchEvent.h"
#include "engine/input/InputEvents.h"

namespace engine {

class Display;
class EventBus;
class FrameClock;

class Input {
public:
    // The desktop's stand-in for shaking the phone.
    static constexpr SDL_Keycode SHAKE_KEY = SDLK_F5;
    static constexpr SDL_Keycode FULLSCREEN_KEY = SDLK_F11;

    Input(Display& display, EventBus& bus, const FrameClock& clock)
        : m_display(display), m_bus(bus), m_clock(clock) {}

    // Handles a mouse, touch, key or text event; false for events of other kinds.
    bool handle(const SDL_Event& e);

    // A touch at content coordinates, as if a finger did it (the test harness uses this).
    void touch(TouchPhase phase, float x, float y, int64_t id = 0);
    void key(const std::string& keyName, KeyPhase phase, int32_t keyCode = 0);
    void text(const std::string& utf8);

    static std::string keyNameOf(SDL_Keycode key);

private:
    Display& m_display;
    EventBus& m_bus;
    const FrameClock& m_clock;
    bool m_mouseDown = false;
};

}  // namespace engine
