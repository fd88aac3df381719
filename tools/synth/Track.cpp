/*
 * Turns note names and step patterns into rendered notes on three equally long looping stereo
 * buffers, then mixes them into one loop. steps calls note for each hit, and note adds the
 * instrument's samples to the dry buffer and, scaled, to the reverb and echo sends. The effects
 * themselves run only in mixdown, which leaves the buffers unchanged, so it can be called again
 * with other levels.
 */
#include "Track.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {

// Octaves start at C and C4 is 60, so A4 gives 69, the 440 Hz reference of midiToHz. "Bb4" is 12 *
// 5 + 11 - 1 = 70. The accidental is applied without wrapping, so "Cb4" is 59, just below C4.
int parseNote(const std::string& name) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("not a note: \"" + name + "\"");
    int n = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++n, ++i;
    else if (name[i] == 'b')
        --n, ++i;
    if (i >= name.size()) throw std::runtime_error("note without octave: \"" + name + "\"");
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + n;
}

Chord parseChord(const std::string& name) {
    if (name.empty()) throw std::runtime_error("empty chord");
    Chord c;
    // The added "0" supplies the octave parseNote insists on, and % 12 removes it again: "Bb"
    // becomes "Bb0", 22, then 10.
    c.root = parseNote(name.substr(0, name[1] == '#' || name[1] == 'b' ? 2 : 1) + "0") % 12;
    const std::string q =
        name.substr(name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
    if (q.empty())
        c.intervals = {0, 4, 7};
    else if (q == "m")
        c.intervals = {0, 3, 7};
    else if (q == "7")
        c.intervals = {0, 4, 7, 10};
    else if (q == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (q == "maj7")
        c.intervals = {0, 4, 7, 11};
    else if (q == "sus4")
        c.intervals = {0, 5, 7};
    else if (q == "add9")
        c.intervals = {0, 4, 7, 14};
    else
        throw std::runtime_error("unknown chord: \"" + name + "\"");
    return c;
}

// Four beats to the bar: 8 bars at 120 bpm make 16 s. The equal sizes let mixdown use one index
// for all three buffers.
Track::Track(double bpm, int bars)
    : m_bpm(bpm),
      m_bars(bars),
      m_dry(2, bars * 4 * 60.0 / bpm, true),
      m_verb(2, bars * 4 * 60.0 / bpm, true),
      m_echo(2, bars * 4 * 60.0 / bpm, true) {}

// Rounds from the absolute beat, so errors do not add up over a pattern of steps.
long Track::frameOf(double beat) const {
    return std::lround(beat * beatSeconds() * RATE);
}

void Track::note(Instrument& inst, double beat, double beats, double midi, double vel, double pan,
                 double reverb, double echo) {
    const auto s = inst.render(midiToHz(midi), beats * beatSeconds(), vel);
    const long at = frameOf(beat);
    for (size_t i = 0; i < s.size(); ++i) {
        const long f = at + long(i);
        m_dry.add(f, s[i], pan);
        if (reverb > 0) m_verb.add(f, s[i] * reverb, pan);
        if (echo > 0) m_echo.add(f, s[i] * echo, pan);
    }
}

void Track::steps(Instrument& inst, double beat, const std::string& pattern, double vel, double pan,
                  double reverb, double echo, int transpose, double hitNote) {
    std::istringstream in(pattern);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        if (t != "|") tokens.push_back(t);
    // Bar marks are already gone, so i counts sixteenths. In "C5 - . x" the note lasts 0.5 beat
    // and the hit falls 0.75 beat after the start.
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t == "-" || t == ".") continue;
        size_t len = 1;
        while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
        const double at = beat + 0.25 * double(i);
        if (t == "x" || t == "X")
            note(inst, at, 0.25 * len, hitNote, vel * (t == "X" ? 1.0 : 0.6), pan, reverb, echo);
        else
            note(inst, at, 0.25 * len, parseNote(t) + transpose, vel, pan, reverb, echo);
    }
}

Buffer Track::mixdown(double reverbLevel, double echoLevel) const {
    Buffer out = m_dry;
    const size_t n = out.frames();
    // Reverb, one per side with different lengths for width.
    Reverb left(0.78, 0.35, 0), right(0.78, 0.35, 23);
    // The first pass only fills the delay lines; the second starts with the end of the loop still
    // ringing in them and is the one mixed in. With a single pass the tail would be missing at the
    // loop's start.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const double l = left.process(m_verb.samples[2 * i]);
            const double r = right.process(m_verb.samples[2 * i + 1]);
            if (pass == 1) {
                out.samples[2 * i] += reverbLevel * l;
                out.samples[2 * i + 1] += reverbLevel * r;
            }
        }
    // Ping-pong echo at a dotted eighth.
    const size_t d = size_t(frameOf(0.75));
    std::vector<double> lineL(d, 0.0), lineR(d, 0.0);
    size_t pos = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const double inL = m_echo.samples[2 * i], inR = m_echo.samples[2 * i + 1];
            const double outL = lineL[pos], outR = lineR[pos];
            // The input enters the left line as mono, and the right line is fed from the left
            // alone. One click thus returns left at 1, right at 0.38 and left at 0.144, each d
            // frames apart. Both outputs are read before this slot is overwritten.
            lineL[pos] = 0.5 * (inL + inR) + 0.38 * outR;
            lineR[pos] = 0.38 * outL;
            if (++pos >= d) pos = 0;
            if (pass == 1) {
                out.samples[2 * i] += echoLevel * outL;
                out.samples[2 * i + 1] += echoLevel * outR;
            }
        }
    double peak = 0;
    for (double s : out.samples) peak = std::max(peak, std::fabs(s));
    // Dividing by the peak makes the clipping independent of how loud the mix is: the peak maps to
    // 1 and half of it to about 0.72. A silent loop is skipped, since it would divide by zero.
    if (peak > 0)
        for (double& s : out.samples) s = std::tanh(1.6 * s / peak) / std::tanh(1.6);
    return out;
}

}  // namespace synth
