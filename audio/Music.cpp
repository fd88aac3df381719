// The two music tracks: the show's theme "QV_sigla_2min" (about two minutes, bright pop in D
// major, loops back to its intro) and the minigame loop (driving, A minor).
#include <string>
#include <vector>

#include "../tools/synth/Sounds.h"
#include "../tools/synth/Track.h"

namespace synth {

namespace {

// Sixteen steps per bar. R root, F fifth, O octave, '-' hold, '.' rest.
void bassBar(Track& t, Instrument& bass, int bar, const Chord& c, const std::string& shape,
             double vel, int transpose) {
    // E2 to D#3: low enough to carry, high enough for a phone speaker (the sub is an octave
    // below).
    const int root = 40 + ((c.root + transpose + 8) % 12);
    // Each shape letter becomes a note name plus a space, the form Track::steps is given. The
    // names come from the already transposed root, so no transpose is passed on: a chord root of 0
    // with transpose 2 gives 50, written "D3".
    std::string steps;
    const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    auto name = [&](int midi) {
        // The name comes from the remainder by 12 and the octave from the quotient less one: 57 is
        // 4 * 12 + 9, so "A3".
        return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
    };
    // A character outside R, F, O, '-' and '.' adds no step, so whatever follows it would move a
    // sixteenth earlier. Sixteen known characters fill the bar.
    for (char ch : shape) {
        if (ch == 'R')
            steps += name(root) + " ";
        else if (ch == 'F')
            steps += name(root + 7) + " ";
        else if (ch == 'O')
            steps += name(root + 12) + " ";
        else if (ch == '-')
            steps += "- ";
        else if (ch == '.')
            steps += ". ";
    }
    // Bars count from 0 and last four beats, so bar 3 starts at beat 12.
    t.steps(bass, bar * 4.0, steps, vel);
}

// Chord tones near middle C, so neighbouring chords move by small steps.
std::vector<int> voicing(const Chord& c, int transpose, int low = 57) {
    // The result keeps the order of the chord's intervals, not of pitch. A major triad on root 0
    // with transpose 2 starts as 50, 54, 57 and folds to 62, 66, 57.
    std::vector<int> v;
    for (int i : c.intervals) {
        // Whole octaves are added or removed until the tone lies from low to low + 11, so the
        // chord tone stays the same and only its register changes.
        int n = 48 + c.root + i + transpose;
        while (n < low) n += 12;
        while (n >= low + 12) n -= 12;
        v.push_back(n);
    }
    return v;
}

void padBar(Track& t, Instrument& pad, int bar, const Chord& c, int transpose, double vel) {
    const auto v = voicing(c, transpose);
    // The offset starts at -0.5 and grows by one over the number of tones: three tones get -0.5,
    // -0.17 and 0.17. The length of 3.85 beats ends each chord just before the next bar.
    for (size_t i = 0; i < v.size(); ++i)
        t.note(pad, bar * 4.0, 3.85, v[i], vel, -0.5 + double(i) / double(v.size()), 0.6);
}

void arpBar(Track& t, Instrument& arp, int bar, const Chord& c, int transpose, double vel) {
    auto v = voicing(c, transpose, 69);
    // The first tone an octave up is above all the others, since those lie within one octave from
    // 69. Reading v[0] needs a chord with at least one interval.
    v.push_back(v[0] + 12);
    // The indices run from 0 to 3, which fits a triad plus its octave. The modulo below keeps
    // smaller voicings in range; with four chord tones the added octave, at index 4, is not
    // reached.
    const int order[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
    for (int s = 0; s < 16; ++s)
        t.note(arp, bar * 4.0 + s * 0.25, 0.2, v[size_t(order[s]) % v.size()],
               vel * (s % 4 == 0 ? 1.0 : 0.7), s % 2 ? 0.45 : -0.45, 0.3, 0.25);
}

void stabBar(Track& t, Instrument& stab, int bar, const Chord& c, int transpose, double vel) {
    const auto v = voicing(c, transpose, 62);
    // Steps 2, 6, 10 and 14 are beats 0.5, 1.5, 2.5 and 3.5 of the bar, halfway between the kicks
    // of FOUR.
    for (int s : {2, 6, 10, 14})
        for (size_t i = 0; i < v.size(); ++i)
            t.note(stab, bar * 4.0 + s * 0.25, 0.2, v[i], vel, 0.3 - 0.3 * double(i), 0.25);
}

// One Kit serves a whole track and is passed by reference to every drumBar call. The crash is not
// part of drumBar; the tracks place it themselves.
struct Kit {
    Kick kick;
    Snare snare;
    Clap clap;
    HiHat hat;
    Crash crash;
};

void drumBar(Track& t, Kit& k, int bar, const std::string& kick, const std::string& snare,
             const std::string& hats, double level = 1.0) {
    const double b = bar * 4.0;
    // An empty pattern leaves that drum out of the bar. The level scales the drum's own base
    // loudness, so 0.8 plays the kick at 0.76.
    if (!kick.empty()) t.steps(k.kick, b, kick, 0.95 * level);
    if (!snare.empty()) {
        // The snare pattern also drives the clap, so the two stay together and a fill sounds on
        // both.
        t.steps(k.snare, b, snare, 0.5 * level, 0.05, 0.2);
        t.steps(k.clap, b, snare, 0.35 * level, -0.05, 0.3);
    }
    if (!hats.empty()) t.steps(k.hat, b, hats, 0.3 * level, 0.35);
}

const std::string FOUR = "X . . . X . . . X . . . X . . .";
const std::string BACKBEAT = ". . . . X . . . . . . . X . . .";
const std::string OFFHATS = "x . X - x . X - x . X - x . X -";
const std::string EIGHTHS = "X . x . X . x . X . x . X . x .";
// Keeps the backbeat's first hit on step 4, then strikes all eight steps of the second half to
// lead into the next section.
const std::string FILL = ". . . . X . . . x x X x X X X X";

// ------------------------------------------------------------------ the theme
Buffer sigla() {
    const int KEY = 2;  // written in C, sounding in D
    const double BPM = 128;
    std::vector<std::string> chords;
    auto add = [&](std::initializer_list<const char*> cs, int times = 1) {
        for (int i = 0; i < times; ++i)
            for (const char* c : cs) chords.push_back(c);
    };
    add({"C", "G", "Am", "F"});                       // 0-3 intro
    add({"Am", "F", "C", "G"}, 4);                    // 4-19 verse
    add({"C", "G", "Am", "F"}, 4);                    // 20-35 chorus
    add({"F", "G", "Em", "Am", "F", "G", "C", "C"});  // 36-43 bridge
    add({"C", "G", "Am", "F"}, 4);                    // 44-59 chorus
    add({"C", "G", "Am", "F"});                       // 60-63 turnaround to the intro
    // The chord list sets the length: 4 + 16 + 16 + 8 + 16 + 4 = 64 bars, 256 beats, 120 seconds
    // at 128 BPM. The bar numbers in the loop below must change along with the list.
    Track t(BPM, int(chords.size()));

    Kit kit;
    Bass bass;
    Pad pad;
    Bell arp;
    arp.length = 0.5;
    arp.index = 1.6;
    Pluck stab;
    stab.decay = 0.16;
    Lead lead;
    Bell sparkle;
    sparkle.ratio = 3.5;
    sparkle.length = 0.9;

    const std::vector<std::string> hook = {
        "E5 - - E5 G5 - - - C6 - - - B5 - G5 -", "D5 - - D5 G5 - - - B5 - - - A5 - G5 -",
        "C5 - - C5 E5 - - - A5 - - - G5 - E5 -", "F5 - - - E5 - D5 - C5 - - - D5 - - -",
        "E5 - - E5 G5 - - - C6 - - - B5 - G5 -", "D5 - - D5 G5 - - - B5 - - - A5 - G5 -",
        "C5 - - C5 E5 - - - A5 - - - G5 - E5 -", "A5 - - - G5 - F5 - E5 - D5 - C5 - - -"};
    const std::vector<std::string> verse = {
        "A4 - C5 - E5 - C5 - D5 - C5 - A4 - - -", "F4 - A4 - C5 - A4 - C5 - D5 - C5 - - -",
        "E4 - G4 - C5 - G4 - E5 - D5 - C5 - - -", "D5 - - - B4 - - - G4 - A4 - B4 - - -"};
    const std::string verseEnd = "D5 - - - E5 - - - F5 - E5 - D5 - B4 -";
    const std::vector<std::string> bridge = {
        "A5 - - - - - - - G5 - - - F5 - - -", "G5 - - - - - - - D5 - - - - - - -",
        "E5 - - - - - - - G5 - - - B5 - - -", "C6 - - - - - - - B5 - A5 - - - - -",
        "A5 - - - - - - - C6 - - - A5 - - -", "B5 - - - - - - - D6 - - - B5 - - -",
        "C6 - - - - - - - - - - - - - - -",   ". . . . . . . . G5 - A5 - B5 - D6 -"};

    for (int bar = 0; bar < t.bars(); ++bar) {
        const Chord c = parseChord(chords[size_t(bar)]);
        // The flags split bars 0 to 63 into ranges without gap or overlap; the final else of the
        // bass and drum chain relies on this to mean the outro.
        const bool intro = bar < 4, verseBar = bar >= 4 && bar < 20;
        const bool chorus = (bar >= 20 && bar < 36) || (bar >= 44 && bar < 60);
        const bool bridgeBar = bar >= 36 && bar < 44, outro = bar >= 60;
        padBar(t, pad, bar, c, KEY, chorus ? 0.16 : 0.2);
        if (intro || outro || chorus) arpBar(t, arp, bar, c, KEY, chorus ? 0.13 : 0.17);
        if (chorus) stabBar(t, stab, bar, c, KEY, 0.12);

        // bass and drums
        if (intro) {
            // The intro builds up: pad, arpeggio and hats alone for two bars, then bass and kick
            // from bar 2 and a fill in bar 3.
            if (bar >= 2) bassBar(t, bass, bar, c, "R-.R.RO-R-.R.OR-", 0.5, KEY);
            drumBar(t, kit, bar, bar >= 2 ? FOUR : "", bar == 3 ? FILL : "", OFFHATS, 0.8);
        } else if (verseBar) {
            bassBar(t, bass, bar, c, "R-.R.R.RR-.R.RO.", 0.5, KEY);
            drumBar(t, kit, bar, FOUR, bar == 19 ? FILL : BACKBEAT, EIGHTHS, 0.85);
        } else if (chorus) {
            bassBar(t, bass, bar, c, "R-ORR-ORR-ORR-OR", 0.55, KEY);
            drumBar(t, kit, bar, FOUR, (bar == 35 || bar == 59) ? FILL : BACKBEAT, OFFHATS);
            // A second, quieter hat line over the one drumBar has just placed, since drumBar takes
            // a single hat pattern.
            t.steps(kit.hat, bar * 4.0, "x x . x x x . x x x . x x x . x", 0.12, -0.4);
        } else if (bridgeBar) {
            bassBar(t, bass, bar, c, "R-------F---R---", 0.45, KEY);
            drumBar(t, kit, bar, "X . . . . . X . . . . . . . . .",
                    bar == 43 ? FILL : ". . . . . . . . X . . . . . . .", EIGHTHS, 0.75);
        } else {  // outro
            bassBar(t, bass, bar, c, "R-ORR-ORR-ORR-OR", 0.5, KEY);
            drumBar(t, kit, bar, FOUR, bar == 63 ? FILL : BACKBEAT, OFFHATS, 0.9);
        }
        // Marks the start of the verse and of both choruses, and the middle of each chorus, where
        // the eight-bar hook begins again.
        if (bar == 4 || bar == 20 || bar == 28 || bar == 44 || bar == 52)
            t.note(kit.crash, bar * 4.0, 1, 60, 0.5, -0.2, 0.3);

        // melody
        if (verseBar) {
            const int k = (bar - 4) % 4;
            const std::string& line = (bar == 19) ? verseEnd : verse[size_t(k)];
            t.steps(lead, bar * 4.0, line, 0.38, 0.0, 0.25, 0.18, KEY);
        } else if (chorus) {
            const int k = (bar - (bar >= 44 ? 44 : 20)) % 8;
            t.steps(lead, bar * 4.0, hook[size_t(k)], 0.42, 0.0, 0.25, 0.22, KEY);
            if (bar >= 44)
                t.steps(sparkle, bar * 4.0, hook[size_t(k)], 0.12, 0.3, 0.4, 0.3, KEY + 12);
        } else if (bridgeBar) {
            t.steps(lead, bar * 4.0, bridge[size_t(bar - 36)], 0.36, 0.0, 0.4, 0.25, KEY);
        } else if (intro && bar >= 2) {
            // the hook's first notes as a teaser on bells
            t.steps(sparkle, bar * 4.0, hook[size_t(bar - 2)], 0.18, 0.2, 0.4, 0.3, KEY);
        } else if (outro) {
            t.steps(sparkle, bar * 4.0, hook[size_t(bar - 60 + 4)], 0.16, 0.2, 0.4, 0.3, KEY);
        }
    }
    return t.mixdown(0.22, 0.35);
}

// ------------------------------------------------------------------ the minigame loop
Buffer minigame() {
    const double BPM = 150;
    std::vector<std::string> chords;
    for (int i = 0; i < 4; ++i)
        for (const char* c : {"Am", "F", "C", "G", "Am", "F", "G", "E"}) chords.push_back(c);
    // Four passes of eight chords make 32 bars, 128 beats, 51.2 seconds at 150 BPM.
    Track t(BPM, int(chords.size()));
    Kit kit;
    Bass bass;
    bass.brightness = 1.3;
    Pluck arp;
    arp.decay = 0.1;
    Lead lead;
    lead.cutoff = 6500;
    Pad pad;
    Pluck stab;
    stab.decay = 0.14;

    // One line for each chord of the eight-bar progression; reorder the two together.
    const std::vector<std::string> riff = {
        "A5 . A5 . G5 . A5 - . . E5 . G5 - A5 .", "C6 . A5 . G5 . F5 - . . E5 . F5 - G5 .",
        "E5 . G5 . C6 . B5 - . . G5 . A5 - B5 .", "D6 - B5 . G5 . D5 - . . B4 . D5 - G5 .",
        "A5 . A5 . G5 . A5 - . . E5 . G5 - A5 .", "C6 . A5 . G5 . F5 - . . E5 . F5 - G5 .",
        "D6 . B5 . D6 . G5 - . . B5 . D6 - . .",  "E5 . G#5 . B5 . E6 - - - D6 . B5 . G#5 ."};

    for (int bar = 0; bar < t.bars(); ++bar) {
        const Chord c = parseChord(chords[size_t(bar)]);
        // Gives 0 for bars 0 to 15 and 1 for bars 16 to 31.
        const int half = bar / 16;  // second half: lead an octave up, stabs
        const bool lastOfEight = bar % 8 == 7;
        padBar(t, pad, bar, c, 0, 0.11);
        bassBar(t, bass, bar, c, "RORORORORORORORO", 0.45, 0);
        // running sixteenth arpeggio
        auto v = voicing(c, 0, 64);
        // The tone index wraps at the voicing's size while the octave lift follows steps 4 to 7
        // and 12 to 15, so with a triad step 4 plays the second tone an octave up.
        for (int s = 0; s < 16; ++s)
            t.note(arp, bar * 4.0 + s * 0.25, 0.15, v[size_t(s) % v.size()] + (s % 8 >= 4 ? 12 : 0),
                   s % 4 == 0 ? 0.16 : 0.1, s % 2 ? 0.5 : -0.5, 0.2, 0.15);
        drumBar(t, kit, bar, FOUR, lastOfEight ? FILL : BACKBEAT, "x x X x x x X x x x X x x x X x",
                1.0);
        if (bar % 8 == 0) t.note(kit.crash, bar * 4.0, 1, 60, 0.45, 0.2, 0.3);
        if (bar >= 8) {
            // The lead rests for eight bars, plays the riff an octave below its written pitch in
            // bars 8 to 15, then as written.
            t.steps(lead, bar * 4.0, riff[size_t(bar % 8)], 0.36, 0.0, 0.2, 0.2, half ? 0 : -12);
        }
        if (half) stabBar(t, stab, bar, c, 0, 0.1);
    }
    return t.mixdown(0.15, 0.3);
}

}  // namespace

// The composing functions are listed without being called, so building this table renders no
// music.
std::vector<SoundDef> musicTracks() {
    return {
        {"QV_sigla_2min.mp3", "sigla", Format::Mp3, sigla, 160},
        {"minigamemusic.mp3", "minigame", Format::Mp3, minigame, 160},
    };
}

}  // namespace synth
