// Events the app delivers on its bus: keys (the back key is "back"), typed text, the shake, and
// the application's lifecycle. All are dispatched on the main thread between frames.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class KeyPhase { Down, Up };

struct KeyEvent {
    // Lower-case SDL key names, with the phone names for the special keys: "back" (Escape),
    // "enter" (Return), "deleteBack" (Backspace).
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;
    int32_t keyCode = 0;
    bool isCtrlDown = false, isShiftDown = false, isAltDown = false;
};

// Text typed while text input is on (SDL_StartTextInput), in UTF-8.
struct TextInputEvent {
    std::string text;
};

// Text being composed by an input method, not yet committed.
struct TextEditingEvent {
    std::string text;
    int start = 0, length = 0;
};

// The device was shaken (the accelerometer on phones; F5 on the desktop).
struct ShakeEvent {};

// The window changed size; the content area's visible edges may have moved.
struct ResizeEvent {};

enum class SystemEventType {
    ApplicationStart,
    ApplicationSuspend,
    ApplicationResume,
    ApplicationExit
};

struct SystemEvent {
    SystemEventType type;
};

}  // namespace engine
