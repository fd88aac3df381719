// The game's sound effects, each composed from the synthesizer's voices: short, clean and
// shaped for the moment it marks.
#include <cmath>
#include <vector>

#include "../tools/synth/Dsp.h"
#include "../tools/synth/Instruments.h"
#include "../tools/synth/Sounds.h"

namespace synth {

namespace {

// A mono effect under construction: voices placed at times, an optional room at the end.
struct Fx {
    Buffer b;
    explicit Fx(double seconds) : b(1, seconds) {}
    void place(const std::vector<double>& s, double at, double gain = 1.0) {
        const long f = std::lround(at * RATE);
        for (size_t i = 0; i < s.size(); ++i) b.add(f + long(i), gain * s[i]);
    }
    template <class F>
    void each(F f) {  // f(t, sample&)
        for (size_t i = 0; i < b.frames(); ++i) f(double(i) / RATE, b.samples[i]);
    }
    void room(double wet, double size = 0.6) {
        Reverb r(size, 0.4);
        for (double& s : b.samples) s += wet * r.process(s);
    }
    Buffer done() { return b; }
};

Buffer tap() {  // a soft wooden tick under the finger
    Fx fx(0.07);
    Noise n(101);
    Svf hp;
    hp.set(4000, 0.7);
    Phase p;
    fx.each([&](double t, double& s) {
        p.advance(1500.0 - 500.0 * std::min(1.0, t / 0.02));
        hp.process(n.next());
        s = 0.8 * p.sine() * std::exp(-t / 0.011) + 0.35 * hp.high() * std::exp(-t / 0.0018);
    });
    return fx.done();
}

Buffer diaryWhoosh() {  // the diary sliding in: a rising, then settling air sweep
    const double len = 0.48;
    Fx fx(len);
    Noise n(202);
    Svf bp;
    fx.each([&](double t, double& s) {
        const double u = t / len;
        const double cut = 350.0 + 3800.0 * std::sin(PI * std::pow(u, 0.8));
        bp.set(cut, 1.4);
        bp.process(n.next());
        const double env = std::pow(std::sin(PI * u), 1.6);
        s = bp.band() * env;
    });
    // a light paper flick as it lands
    Noise n2(203);
    Svf lp;
    lp.set(2500, 0.8);
    std::vector<double> flick(size_t(0.05 * RATE));
    for (size_t i = 0; i < flick.size(); ++i) {
        lp.process(n2.next());
        flick[i] = lp.low() * std::exp(-double(i) / RATE / 0.008);
    }
    fx.place(flick, 0.36, 0.8);
    return fx.done();
}

Buffer gameoverOk() {  // a bright rising arpeggio that blooms into a major chord
    Fx fx(1.6);
    Bell bell;
    bell.length = 1.1;
    Marimba mar;
    const int notes[4] = {74, 78, 81, 86};  // D5 F#5 A5 D6
    for (int i = 0; i < 4; ++i) {
        fx.place(mar.render(midiToHz(notes[i]), 0.1, 0.7), 0.085 * i);
        fx.place(bell.render(midiToHz(notes[i] + 12), 0.1, 0.25), 0.085 * i);
    }
    bell.length = 1.2;
    for (int n : {86, 90, 93}) fx.place(bell.render(midiToHz(n), 0.6, 0.35), 0.36);
    Brass brass;
    for (int n : {62, 66, 69, 74}) fx.place(brass.render(midiToHz(n), 0.5, 0.18), 0.36);
    fx.room(0.25);
    return fx.done();
}

Buffer gameoverKo() {  // a sad trombone: wah, wah, wah, waaah
    Fx fx(2.1);
    const double starts[4] = {0.0, 0.3, 0.6, 0.9};
    const double lens[4] = {0.24, 0.24, 0.24, 0.7};
    const int notes[4] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        Phase a, b, lfo;
        Svf f;
        const double len = lens[k];
        std::vector<double> s(size_t((len + 0.12) * RATE));
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            lfo.advance(5.0);
            const double bend = k == 3 ? -0.6 * std::min(1.0, t / len) : -0.15 * t / len;
            const double vib = k == 3 ? 0.25 * lfo.sine() * std::min(1.0, t / 0.2) : 0.0;
            const double h = midiToHz(notes[k] - 12 + bend + vib);
            a.advance(h);
            b.advance(h * 1.004);
            // the plunger mute: the filter opens on each note ("wah")
            const double open = std::sin(PI * std::min(1.0, t / (len + 0.05)));
            f.set(350.0 + 1500.0 * open, 2.0);
            f.process(0.5 * a.saw() + 0.5 * b.saw());
            const double env =
                std::min(1.0, t / 0.025) * (t < len ? 1.0 : std::max(0.0, 1.0 - (t - len) / 0.12));
            s[i] = f.low() * env;
        }
        fx.place(s, starts[k]);
    }
    fx.room(0.2);
    return fx.done();
}

Buffer outro() {  // the show's closing sting: drum hit, brass "da-da-daaa" on the theme's notes
    Fx fx(3.0);
    Kick kick;
    Crash crash;
    Snare snare;
    Brass brass;
    Bell bell;
    bell.length = 1.6;
    fx.place(snare.render(200, 0.1, 0.5), 0.0);
    fx.place(snare.render(200, 0.1, 0.6), 0.12);
    const double hits[3] = {0.0, 0.24, 0.48};
    const int tops[3] = {78, 81, 86};  // F#5 A5 D6, the hook's rise in the theme's key
    const int chords[3][3] = {{62, 66, 71}, {64, 69, 73}, {62, 66, 69}};
    for (int k = 0; k < 3; ++k) {
        const double len = k == 2 ? 1.4 : 0.16;
        for (int n : chords[k]) fx.place(brass.render(midiToHz(n), len, 0.22), hits[k]);
        fx.place(brass.render(midiToHz(tops[k]), len, 0.3), hits[k]);
        fx.place(bell.render(midiToHz(tops[k] + 12), len, 0.16), hits[k]);
    }
    fx.place(kick.render(0, 0, 1.0), 0.48);
    fx.place(crash.render(0, 0, 0.7), 0.48);
    Bass bass;
    fx.place(bass.render(midiToHz(50), 1.3, 0.5), 0.48);
    fx.room(0.35, 0.8);
    return fx.done();
}

Buffer popIn() {  // a bubble pop for a new customer
    Fx fx(0.16);
    Phase p;
    fx.each([&](double t, double& s) {
        p.advance(280.0 * std::pow(4.5, std::min(1.0, t / 0.07)));
        s = p.sine() * std::min(1.0, t / 0.002) * std::exp(-t / 0.045);
    });
    return fx.done();
}

Buffer selectBlip() {  // two quick rising blips
    Fx fx(0.2);
    for (int k = 0; k < 2; ++k) {
        Phase p;
        Svf f;
        f.set(3500, 0.7);
        std::vector<double> s(size_t(0.07 * RATE));
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            p.advance(midiToHz(k ? 95 : 88));
            f.process(p.square(0.25));
            s[i] = f.low() * std::min(1.0, t / 0.002) * std::exp(-t / 0.03);
        }
        fx.place(s, 0.065 * k, k ? 0.8 : 1.0);
    }
    return fx.done();
}

Buffer cork() {  // a cork leaving the bottle: a snap and a hollow falling "thoop"
    Fx fx(0.3);
    Noise n(404);
    Svf hp, body;
    hp.set(3000, 0.7);
    Phase p;
    fx.each([&](double t, double& s) {
        hp.process(n.next());
        p.advance(700.0 * std::exp(-t / 0.09) + 260.0);
        const double snap = hp.high() * std::exp(-t / 0.0025);
        const double hollow = p.sine() * std::min(1.0, t / 0.004) * std::exp(-t / 0.05);
        s = 0.6 * snap + 0.8 * hollow;
    });
    return fx.done();
}

Buffer plateCrash() {  // plates hitting the floor: several china impacts and skittering shards
    Fx fx(1.3);
    Noise n(505);
    const double hits[7] = {0.0, 0.05, 0.12, 0.2, 0.31, 0.45, 0.62};
    const double gains[7] = {1.0, 0.8, 0.7, 0.55, 0.45, 0.3, 0.2};
    for (int h = 0; h < 7; ++h) {
        const double len = 0.5 - 0.04 * h;
        std::vector<double> s(size_t(len * RATE));
        // each shard rings at a few inharmonic partials
        double freqs[5], decays[5];
        for (int k = 0; k < 5; ++k) {
            freqs[k] = n.uniform(1800, 7500);
            decays[k] = n.uniform(0.05, len);
        }
        Phase ph[5];
        Svf hp;
        hp.set(2500, 0.7);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            double v = 0;
            for (int k = 0; k < 5; ++k) {
                ph[k].advance(freqs[k]);
                v += 0.22 * ph[k].sine() * decay60(t, decays[k]);
            }
            hp.process(n.next());
            v += 0.9 * hp.high() * std::exp(-t / 0.012);
            s[i] = v;
        }
        fx.place(s, hits[h], gains[h]);
    }
    Kick thud;
    fx.place(thud.render(0, 0, 0.35), 0.0);
    fx.room(0.15, 0.5);
    return fx.done();
}

Buffer grumble() {  // an unhappy customer: a low, muttered "hmm-mph"
    Fx fx(0.85);
    Phase p, wob;
    Svf f1, f2;
    f1.set(520, 3.0);
    f2.set(1200, 4.0);
    fx.each([&](double t, double& s) {
        wob.advance(7.0);
        const double pitch =
            (t < 0.34 ? 150.0 : 135.0 - 40.0 * (t - 0.38)) * (1 + 0.02 * wob.sine());
        p.advance(pitch);
        const double src = p.saw();
        f1.process(src);
        f2.process(src);
        auto syll = [](double u, double a, double b) {
            if (u < a || u > b) return 0.0;
            return std::sin(PI * (u - a) / (b - a));
        };
        const double env = syll(t, 0.0, 0.3) * 0.8 + syll(t, 0.36, 0.84);
        s = (f1.band() + 0.45 * f2.band()) * env;
    });
    return fx.done();
}

Buffer playfulSuccess() {  // a hopping marimba run with a sparkle on top
    Fx fx(1.0);
    Marimba mar;
    Bell bell;
    bell.ratio = 3.5;
    bell.length = 0.7;
    const int run[5] = {79, 84, 88, 91, 96};  // G5 C6 E6 G6 C7
    for (int i = 0; i < 5; ++i) fx.place(mar.render(midiToHz(run[i]), 0.1, 0.75), 0.06 * i);
    fx.place(bell.render(midiToHz(100), 0.2, 0.3), 0.3);
    fx.place(bell.render(midiToHz(103), 0.2, 0.22), 0.36);
    fx.room(0.2);
    return fx.done();
}

Buffer wrongBuzzer() {  // two short, rough buzzes
    Fx fx(0.62);
    for (int k = 0; k < 2; ++k) {
        Phase a, b;
        Svf f;
        f.set(1900, 0.8);
        const double len = 0.24;
        std::vector<double> s(size_t(len * RATE));
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            a.advance(98.0);
            b.advance(104.5);
            f.process(0.55 * a.square() + 0.45 * b.saw());
            const double env = std::min(1.0, t / 0.004) * std::min(1.0, (len - t) / 0.02);
            s[i] = std::tanh(1.5 * f.low()) * env;
        }
        fx.place(s, 0.3 * k);
    }
    return fx.done();
}

Buffer tickTock() {  // five seconds of a clock: tick, tock, ten beats
    Fx fx(5.0);
    for (int k = 0; k < 10; ++k) {
        const bool tick = k % 2 == 0;
        Noise n(606 + uint32_t(k));
        Svf bp;
        bp.set(tick ? 2600 : 1700, 6.0);
        Phase p;
        std::vector<double> s(size_t(0.06 * RATE));
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            bp.process(n.next());
            p.advance(tick ? 1250 : 900);
            s[i] = (0.9 * bp.band() + 0.4 * p.sine()) * std::exp(-t / 0.009);
        }
        // the last seconds grow a little more urgent
        fx.place(s, 0.5 * k, 0.7 + 0.03 * k);
    }
    return fx.done();
}

Buffer shutter() {  // a camera shutter: the blade snap, a short whir, the second curtain
    Fx fx(0.36);
    for (int k = 0; k < 2; ++k) {
        Noise n(707 + uint32_t(k));
        Svf hp;
        hp.set(2800, 0.8);
        Phase thump;
        std::vector<double> s(size_t(0.05 * RATE));
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / RATE;
            hp.process(n.next());
            thump.advance(170);
            s[i] =
                0.9 * hp.high() * std::exp(-t / 0.006) + 0.5 * thump.sine() * std::exp(-t / 0.015);
        }
        fx.place(s, 0.01 + 0.11 * k, k ? 0.75 : 1.0);
    }
    Phase whir, am;
    Svf f;
    f.set(2000, 1.0);
    std::vector<double> w(size_t(0.12 * RATE));
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / RATE;
        whir.advance(850 + 300 * t / 0.12);
        am.advance(90);
        f.process(whir.saw());
        w[i] = 0.12 * f.band() * (0.6 + 0.4 * am.sine()) * std::sin(PI * t / 0.12);
    }
    fx.place(w, 0.14);
    return fx.done();
}

Buffer miniIntro() {  // the reminder: the theme's hook on bells over a soft chord
    Fx fx(1.9);
    Bell bell;
    bell.length = 0.9;
    const double at[6] = {0.0, 0.14, 0.28, 0.5, 0.64, 0.78};
    const int notes[6] = {78, 78, 81, 86, 85, 81};  // F#5 F#5 A5 D6 C#6 A5
    for (int i = 0; i < 6; ++i) fx.place(bell.render(midiToHz(notes[i]), 0.2, 0.45), at[i]);
    Pad pad;
    for (int n : {62, 66, 69}) fx.place(pad.render(midiToHz(n), 1.0, 0.16), 0.0);
    bell.length = 1.0;
    fx.place(bell.render(midiToHz(86), 0.4, 0.3), 0.95);
    fx.room(0.3, 0.7);
    return fx.done();
}

Buffer promoJingle() {  // the house promotion's jingle: a bouncy marimba hook, bell on top
    Fx fx(2.4);
    Marimba mar;
    const double at[7] = {0.0, 0.15, 0.3, 0.45, 0.75, 0.9, 1.05};
    const int notes[7] = {74, 78, 81, 78, 83, 81, 86};  // D5 F#5 A5 F#5 B5 A5 D6
    for (int i = 0; i < 7; ++i) fx.place(mar.render(midiToHz(notes[i]), 0.12, 0.6), at[i]);
    Bell bell;
    bell.length = 1.1;
    fx.place(bell.render(midiToHz(90), 0.5, 0.35), 1.05);
    Pad pad;
    for (int n : {62, 66, 69}) fx.place(pad.render(midiToHz(n), 1.2, 0.12), 0.75);
    fx.room(0.25, 0.6);
    return fx.done();
}

}  // namespace

std::vector<SoundDef> effectSounds() {
    return {
        {"Tap.wav", "effects", Format::Wav, tap},
        {"stickers_inout.mp3", "effects", Format::Mp3, diaryWhoosh},
        {"gameover_ok.wav", "effects", Format::Wav, gameoverOk},
        {"gameover_ko.wav", "effects", Format::Wav, gameoverKo},
        {"QV_outro.wav", "effects", Format::Wav, outro},
        {"POPIN.wav", "effects", Format::Wav, popIn},
        {"Select.mp3", "effects", Format::Mp3, selectBlip},
        {"CORK_2.WAV", "effects", Format::Wav, cork},
        {"keys-drop-2.wav", "effects", Format::Wav, plateCrash},
        {"sounds_4_wav.mp3", "effects", Format::Mp3, grumble},
        {"success_playful_18.mp3", "effects", Format::Mp3, playfulSuccess},
        {"Wrong_buzzer.mp3", "effects", Format::Mp3, wrongBuzzer},
        {"ticktock.mp3", "effects", Format::Mp3, tickTock},
        {"camerashutter1.mp3", "effects", Format::Mp3, shutter},
        {"QV_miniintro.caf", "effects", Format::Caf, miniIntro},
        {"promo_jingle.wav", "effects", Format::Wav, promoJingle},
    };
}

}  // namespace synth
