// A looping multitrack of whole bars: notes and step patterns of instruments are placed on it by
// beat, with reverb and echo sends, and mixed down to one seamless stereo loop.
#pragma once

#include <string>
#include <vector>

#include "Audio.h"
#include "Instruments.h"

namespace synth {

// "C5", "F#3", "Bb4" to a MIDI note number; throws on anything else.
int parseNote(const std::string& name);

// A chord symbol ("C", "Am", "G7", "Fmaj7", "Dsus4") as the pitch class of its root and the
// intervals above it.
struct Chord {
    int root = 0;
    std::vector<int> intervals;
};
Chord parseChord(const std::string& name);

class Track {
public:
    Track(double bpm, int bars);

    double beatSeconds() const { return 60.0 / m_bpm; }
    int bars() const { return m_bars; }
    long frameOf(double beat) const;

    // One note of `beats` beats at `beat`. pan -1..1; reverb and echo are send levels.
    void note(Instrument& inst, double beat, double beats, double midi, double velocity,
              double pan = 0.0, double reverb = 0.0, double echo = 0.0);

    // Sixteenth-note steps from `beat`: a note name starts a note, "-" holds it, "." rests,
    // "x" (soft) or "X" (accent) hits `hitNote`; "|" only separates bars for the reader.
    void steps(Instrument& inst, double beat, const std::string& pattern, double velocity,
               double pan = 0.0, double reverb = 0.0, double echo = 0.0, int transpose = 0,
               double hitNote = 60);

    // The finished stereo loop: dry, reverb and echo run round the loop twice so their tails
    // wrap, then a gentle soft clip.
    Buffer mixdown(double reverbLevel, double echoLevel) const;

private:
    double m_bpm;
    int m_bars;
    Buffer m_dry, m_verb, m_echo;
};

}  // namespace synth
