/*
 * Synthesizes one note per call into a fresh mono buffer, computed sample by sample from
 * oscillators, noise, filters and envelopes. Oscillator phases and filter state are locals, so
 * every note starts from the same state. The noise generators are members and run on from hit to
 * hit, so the samples of a noise-based drum depend on how often it was rendered before. Saw and
 * square phases are advanced before they are read, because advance also sets the step width their
 * edge smoothing needs. Velocity scales the finished sample, so it changes loudness but not
 * timbre.
 */
#include "Instruments.h"

#include <cmath>

namespace synth {

namespace {

// Returns at least one sample, even for a zero or negative length; a fraction of a frame is
// dropped.
std::vector<double> samplesFor(double seconds) {
    return std::vector<double>(size_t(std::max(1.0, seconds * RATE)), 0.0);
}

}  // namespace

std::vector<double> Kick::render(double, double, double vel) {
    auto out = samplesFor(0.42);
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // The pitch falls from 166 Hz towards 46 Hz and passes about 90 Hz after 32 ms; this drop
        // makes the thump.
        p.advance(46.0 + 120.0 * std::exp(-t / 0.032));
        const double body = p.sine() * decay60(t, 0.42);
        const double click = m_noise.next() * std::exp(-t / 0.0015) * 0.35;
        // tanh rounds off the peaks where body and click add up and keeps the sample within vel.
        out[i] = vel * std::tanh(1.4 * body + click);
    }
    return out;
}

std::vector<double> Snare::render(double, double, double vel) {
    auto out = samplesFor(0.26);
    Phase p;
    Svf f;
    f.set(3800, 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // Glides from 190 to 160 Hz in 50 ms; without the min the pitch would keep falling.
        p.advance(190.0 - 30.0 * std::min(1.0, t / 0.05));
        f.process(m_noise.next());
        out[i] = vel * (0.55 * p.sine() * decay60(t, 0.09) + 0.9 * f.band() * decay60(t, 0.24));
    }
    return out;
}

std::vector<double> Clap::render(double, double, double vel) {
    auto out = samplesFor(0.3);
    Svf f;
    f.set(1300, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // three quick slaps, then the room's tail
        double env = 0;
        // The slaps start at 0, 11 and 22 ms and overlap. At 22 ms the first two are down to about
        // 0.0005 and 0.022, the third is at 1 and the tail adds 0.55, so env is near 1.57.
        for (int k = 0; k < 3; ++k) env += decay60(t - 0.011 * k, 0.02) * (t >= 0.011 * k);
        env += 0.55 * decay60(t - 0.022, 0.25) * (t >= 0.022);
        f.process(m_noise.next());
        out[i] = vel * 1.6 * f.band() * env;
    }
    return out;
}

std::vector<double> HiHat::render(double, double gate, double vel) {
    // The gate only picks one of two fixed lengths. A step from Track::steps lasts 15 / bpm
    // seconds: at 140 bpm a single step is 0.107 s and sounds closed, one held for a second step
    // is 0.214 s and opens.
    const double len = gate > 0.12 ? 0.32 : 0.055;
    auto out = samplesFor(len);
    Svf f;
    f.set(8200, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        f.process(m_noise.next());
        out[i] = vel * 0.7 * f.high() * decay60(t, len);
    }
    return out;
}

std::vector<double> Crash::render(double, double, double vel) {
    auto out = samplesFor(1.8);
    Svf f;
    f.set(4600, 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        f.process(m_noise.next());
        // The last factor starts at 1 and settles at 0.6 within a few tenths of a second, which
        // accents the strike over the long wash.
        out[i] = vel * 0.6 * f.high() * decay60(t, 1.8) * (0.6 + 0.4 * std::exp(-t / 0.05));
    }
    return out;
}

std::vector<double> Bass::render(double hz, double gate, double vel) {
    const Adsr env{0.003, 0.12, 0.75, 0.05};
    auto out = samplesFor(env.length(gate));
    Phase saw, sub;
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        saw.advance(hz);
        sub.advance(hz * 0.5);
        // Set again for each sample to sweep the cutoff, from 1660 down to 260 Hz at brightness 1.
        // Only coefficients change, so the filter's state runs on without a jump.
        f.set(brightness * (260.0 + 1400.0 * std::exp(-t / 0.07)), 0.9);
        f.process(0.6 * saw.saw() + 0.5 * sub.square());
        out[i] = vel * f.low() * env.at(t, gate);
    }
    return out;
}

std::vector<double> Lead::render(double hz, double gate, double vel) {
    const Adsr env{0.012, 0.18, 0.72, 0.14};
    auto out = samplesFor(env.length(gate));
    Phase a, b, lfo;
    Svf f;
    f.set(cutoff, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        lfo.advance(5.6);
        // Vibrato waits 0.18 s, then grows over 0.25 s to 0.4 percent of the pitch, about 7 cents;
        // shorter notes stay straight.
        const double vib = std::min(1.0, std::max(0.0, (t - 0.18) / 0.25)) * 0.004;
        const double h = hz * (1.0 + vib * lfo.sine());
        // At 440 Hz the pair sits near 441.5 and 438.5 Hz and beats about three times a second.
        a.advance(h * 1.0035);
        b.advance(h * 0.9965);
        f.process(0.5 * a.square(0.5) + 0.5 * b.square(0.3));
        out[i] = vel * 0.8 * f.low() * env.at(t, gate);
    }
    return out;
}

std::vector<double> Pad::render(double hz, double gate, double vel) {
    const Adsr env{0.22, 0.6, 0.8, 0.5};
    auto out = samplesFor(env.length(gate));
    const double detune[5] = {-0.011, -0.005, 0.0, 0.0052, 0.0107};
    Phase osc[5];
    // Spread starting phases keep the five saws from jumping together at the start of the note.
    for (int k = 0; k < 5; ++k) osc[k].phase = 0.2 * k;
    Svf f;
    f.set(2100, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        double s = 0;
        for (int k = 0; k < 5; ++k) {
            osc[k].advance(hz * (1.0 + detune[k]));
            s += osc[k].saw();
        }
        f.process(s * 0.2);
        out[i] = vel * f.low() * env.at(t, gate);
    }
    return out;
}

std::vector<double> Pluck::render(double hz, double gate, double vel) {
    // A gate shorter than decay does not cut the note; the extra 0.08 s is room for the closing
    // fade.
    const double len = std::max(gate, decay) + 0.08;
    auto out = samplesFor(len);
    Phase a, b;
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        a.advance(hz);
        b.advance(hz * 1.006);
        f.set(350.0 + 5200.0 * std::exp(-t / 0.06), 1.1);
        f.process(0.5 * a.saw() + 0.4 * b.square());
        // With the default decay and a short gate, the exponential is only about 32 dB down at the
        // end, so this ramp to zero prevents a click.
        const double tail = t > len - 0.08 ? (len - t) / 0.08 : 1.0;
        out[i] = vel * f.low() * decay60(t, decay * 2.5) * tail;
    }
    return out;
}

std::vector<double> Bell::render(double hz, double gate, double vel) {
    auto out = samplesFor(std::max(gate, length));
    Phase car, mod;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        mod.advance(hz * ratio);
        const double idx = index * std::exp(-t / 0.18);
        // idx is in radians and phase in cycles, hence the division by TAU. The sum may leave
        // 0..1, which the sine below does not mind. As idx decays, the tone moves from bright to
        // nearly pure.
        const double ph = car.phase + idx * mod.sine() / TAU;
        car.advance(hz);
        const double attack = std::min(1.0, t / 0.002);
        out[i] = vel * 0.8 * std::sin(TAU * ph) * decay60(t, length) * attack;
    }
    return out;
}

std::vector<double> Marimba::render(double hz, double, double vel) {
    auto out = samplesFor(0.6);
    Phase a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        a.advance(hz);
        // The ratio just short of 4 keeps the knock slightly inharmonic; it fades in 80 ms and
        // leaves the plain sine.
        b.advance(hz * 3.93);
        const double attack = std::min(1.0, t / 0.0015);
        out[i] =
            vel * attack * (0.8 * a.sine() * decay60(t, 0.6) + 0.3 * b.sine() * decay60(t, 0.08));
    }
    return out;
}

std::vector<double> Brass::render(double hz, double gate, double vel) {
    const Adsr env{0.03, 0.2, 0.8, 0.18};
    auto out = samplesFor(env.length(gate));
    Phase o[3];
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        double s = 0;
        const double det[3] = {-0.004, 0.0, 0.004};
        for (int k = 0; k < 3; ++k) {
            o[k].advance(hz * (1 + det[k]));
            s += o[k].saw();
        }
        // The cutoff opens from 600 Hz to about 3630 Hz at 60 ms, then sinks towards 2840 Hz as
        // the exponential dies away.
        f.set(600.0 + 3200.0 * std::min(1.0, t / 0.06) * (0.7 + 0.3 * std::exp(-t / 0.3)), 0.9);
        f.process(s / 3);
        out[i] = vel * f.low() * env.at(t, gate);
    }
    return out;
}

}  // namespace synth
