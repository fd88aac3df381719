// The list of sound files the synthesizer makes; the sounds themselves are composed in audio/.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

enum class Format { Wav, Mp3, Caf };

struct SoundDef {
    std::string file;   // exact name in sounds/, case included
    std::string group;  // one build command per group
    Format format = Format::Wav;
    std::function<Buffer()> render;
    int kbps = 96;  // MP3 only
};

std::vector<SoundDef> effectSounds();  // audio/Effects.cpp
std::vector<SoundDef> musicTracks();   // audio/Music.cpp

}  // namespace synth
