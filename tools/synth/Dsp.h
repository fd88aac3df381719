// The synthesizer's building blocks: oscillators, envelopes, filters, seeded noise and a small
// reverb. Everything is plain arithmetic on doubles, so a render is the same on every machine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2 * PI;

inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// xorshift32: a fixed seed gives the same noise everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : m_state(seed ? seed : 1u) {}
    double next() {  // uniform in [-1, 1)
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state / 2147483648.0 - 1.0;
    }
    double uniform(double lo, double hi) { return lo + (next() + 1.0) * 0.5 * (hi - lo); }

private:
    uint32_t m_state;
};

// Band-limited steps (polyBLEP) keep saws and squares free of aliasing whistles.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A phase accumulator with the usual waveforms read from it.
struct Phase {
    double phase = 0.0;
    double dt = 0.0;
    void advance(double hz) {
        dt = std::min(hz / RATE, 0.49);
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
    }
    double sine() const { return std::sin(TAU * phase); }
    double saw() const { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }
    double square(double width = 0.5) const {
        double v = phase < width ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        double t2 = phase - width;
        if (t2 < 0) t2 += 1.0;
        v -= polyBlep(t2, dt);
        return v;
    }
    double triangle() const { return 1.0 - 4.0 * std::fabs(phase - 0.5); }
};

// Attack-decay-sustain-release in seconds; `gate` is how long the key is held.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double at(double t, double gate) const {
        auto held = [&](double u) {
            if (u < attack) return u / attack;
            u -= attack;
            if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
            return sustain;
        };
        if (t < 0) return 0.0;
        if (t < gate) return held(t);
        const double r = t - gate;
        if (r >= release) return 0.0;
        return held(gate) * (1.0 - r / release);
    }
    double length(double gate) const { return gate + release; }
};

// Exponential decay from 1 with the given time to fall by 60 dB.
inline double decay60(double t, double seconds) {
    return t < 0 ? 0.0 : std::exp(-6.907755 * t / seconds);
}

// Topology-preserving state-variable filter: low, band and high pass from one state.
class Svf {
public:
    void set(double hz, double q = 0.707) {
        hz = std::clamp(hz, 10.0, RATE * 0.45);
        m_g = std::tan(PI * hz / RATE);
        m_k = 1.0 / q;
        m_a1 = 1.0 / (1.0 + m_g * (m_g + m_k));
    }
    void process(double x) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_g * m_a1 * v3;
        const double v2 = m_ic2 + m_g * v1;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        m_low = v2;
        m_band = v1;
        m_high = x - m_k * v1 - v2;
    }
    double low() const { return m_low; }
    double band() const { return m_band; }
    double high() const { return m_high; }

private:
    double m_g = 0, m_k = 1.414, m_a1 = 1;
    double m_ic1 = 0, m_ic2 = 0;
    double m_low = 0, m_band = 0, m_high = 0;
};

// A small Schroeder reverb (four combs, two all-passes), one per channel with spread lengths.
class Reverb {
public:
    explicit Reverb(double size = 0.8, double damp = 0.3, int spread = 0) {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {556, 441};
        for (int i = 0; i < 4; ++i) m_comb[i].buf.assign(size_t(combs[i] + spread), 0.0);
        for (int i = 0; i < 2; ++i) m_pass[i].buf.assign(size_t(passes[i] + spread), 0.0);
        m_feedback = 0.7 + 0.28 * size;
        m_damp = damp;
    }
    double process(double x) {
        double out = 0;
        for (auto& c : m_comb) {
            double y = c.buf[c.pos];
            c.filter = y * (1 - m_damp) + c.filter * m_damp;
            c.buf[c.pos] = x + c.filter * m_feedback;
            if (++c.pos >= c.buf.size()) c.pos = 0;
            out += y;
        }
        out *= 0.25;
        for (auto& a : m_pass) {
            double b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5;
            if (++a.pos >= a.buf.size()) a.pos = 0;
            out = b - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<double> buf;
        size_t pos = 0;
        double filter = 0;
    };
    Line m_comb[4];
    Line m_pass[2];
    double m_feedback = 0.84, m_damp = 0.3;
};

}  // namespace synth
