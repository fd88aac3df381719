/*
 * Sorts SDL events by type and turns them into stage touches or bus events. Mouse and finger
 * positions are first converted by the display to content coordinates, then go through touch() to
 * the stage, stamped with the frame clock's time; keys, typed text, composition and shakes go out
 * on the bus. The same touch(), key() and text() can be called directly to inject input without an
 * SDL event. The one thing remembered between events is whether the left mouse button is down,
 * which decides if motion and release belong to a touch.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/display/Display.h"

namespace engine {

namespace {
// Finger ids are offset so that they never meet the mouse's touch 0.
constexpr int64_t FINGER_BASE = 1000;
}  // namespace

// Special keys get fixed names, with Escape and Android's back key sharing one, as do Return and
// the keypad's Enter. Other keys use SDL's own name in lower case; the lambda takes unsigned char
// because tolower is undefined for negative values, which bytes of a non-ASCII name could
// otherwise be.
std::string Input::keyNameOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_BACKSPACE:
            return "deleteBack";
        case SDLK_DELETE:
            return "deleteForward";
        default:
            break;
    }
    std::string n = SDL_GetKeyName(key);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

void Input::touch(TouchPhase phase, float x, float y, int64_t id) {
    m_display.stage().dispatchTouch(phase, x, y, id, m_clock.nowMs());
}

void Input::key(const std::string& keyName, KeyPhase phase, int32_t keyCode) {
    // Modifiers are read from SDL at this moment, so an injected key carries whichever ones are
    // really held.
    SDL_Keymod mod = SDL_GetModState();
    m_bus.dispatch(KeyEvent{keyName, phase, keyCode, (mod & KMOD_CTRL) != 0,
                            (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0});
}

void Input::text(const std::string& utf8) {
    m_bus.dispatch(TextInputEvent{utf8});
}

bool Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches already arrive as fingers; SDL's mouse copies of them would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.type == SDL_MOUSEMOTION) {
                // Motion without a held button is mere hovering: it is consumed but makes no
                // touch.
                if (!m_mouseDown) return true;
                Point p = m_display.windowToContent(static_cast<float>(e.motion.x),
                                                    static_cast<float>(e.motion.y));
                touch(TouchPhase::Moved, p.x, p.y, 0);
                return true;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Point p = m_display.windowToContent(static_cast<float>(e.button.x),
                                                static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press always begins a touch (one whose end was lost is simply replaced).
            if (!down && !m_mouseDown) return true;
            m_mouseDown = down;
            touch(down ? TouchPhase::Began : TouchPhase::Ended, p.x, p.y, 0);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Point p = m_display.normalizedToContent(e.tfinger.x, e.tfinger.y);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL's finger 3 becomes touch 1003.
            touch(phase, p.x, p.y, FINGER_BASE + static_cast<int64_t>(e.tfinger.fingerId));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            bool down = e.type == SDL_KEYDOWN;
            if (k == FULLSCREEN_KEY) {
                // Held keys repeat, which would flip the mode back and forth, so only the first
                // press acts. The release is consumed too, and the game never sees this key from
                // SDL.
                if (down && !e.key.repeat) m_display.toggleFullscreen();
                return true;
            }
            if (k == SHAKE_KEY) {
                if (down && !e.key.repeat) m_bus.dispatch(ShakeEvent{});
                return true;
            }
            // Repeats of an ordinary held key are passed on as further Down events.
            key(keyNameOf(k), down ? KeyPhase::Down : KeyPhase::Up, k);
            return true;
        }
        case SDL_TEXTINPUT:
            text(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            m_bus.dispatch(TextEditingEvent{e.edit.text, e.edit.start, e.edit.length});
            return true;
        default:
            return false;
    }
}

}  // namespace engine
