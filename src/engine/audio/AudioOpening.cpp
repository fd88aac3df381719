#include "engine/audio/AudioOpening.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Mixer.h"

namespace engine {

AudioOpening::AudioOpening() {
    // Nothing else touches the audio subsystem or SDL_mixer until take() has joined.
    m_thread = std::thread([this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_why = std::string("no audio subsystem (") + SDL_GetError() + ")";
            return;
        }
        m_subsystem = true;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(Mixer::RATE, AUDIO_S16SYS, Mixer::OUTPUT_CHANNELS, Mixer::BUFFER) != 0) {
            m_why = std::string("no audio device (") + Mix_GetError() + ")";
            return;
        }
        m_open = true;
    });
}

AudioOpening::~AudioOpening() {
    if (m_thread.joinable()) m_thread.join();
    if (m_taken) return;
    if (m_open) Mix_CloseAudio();
    undo();
}

void AudioOpening::undo() {
    if (!m_subsystem) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}

bool AudioOpening::take(std::string* why) {
    if (m_thread.joinable()) m_thread.join();
    if (m_taken) {
        if (why) *why = "the device was taken already";
        return false;
    }
    if (!m_open) {
        // Undone here, on the thread that owns SDL, rather than on the opening's.
        undo();
        if (why) *why = m_why;
        return false;
    }
    m_taken = true;
    return true;
}

}  // namespace engine
