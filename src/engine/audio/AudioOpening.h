// Opening the audio device early, on a thread of its own. Reaching a sound server (or finding
// that there is none, about 100 ms on a machine without one) would otherwise hold up the first
// frame; started before the window opens, it runs while the renderer is being made, and the
// mixer takes the device when it opens.
#pragma once

#include <string>
#include <thread>

namespace engine {

class AudioOpening {
public:
    // Starts opening the device at the mixer's format.
    AudioOpening();
    // Waits for the thread; closes the device if no mixer took it.
    ~AudioOpening();
    AudioOpening(const AudioOpening&) = delete;
    AudioOpening& operator=(const AudioOpening&) = delete;

    // Waits for the opening to end. True when the device is open: the caller then owns it
    // (and closes it as the mixer does). False, with why set, when there is none; everything
    // the opening started is undone by then. Only the first call can take the device.
    bool take(std::string* why);

private:
    void undo();

    std::thread m_thread;
    bool m_subsystem = false;  // the audio subsystem started
    bool m_open = false;       // the mixer's device opened
    bool m_taken = false;
    std::string m_why;
};

}  // namespace engine
