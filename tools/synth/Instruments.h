// The voices our music and effects are played on. Each renders one note as mono samples; the
// track places them in time and space.
#pragma once

#include <vector>

#include "Dsp.h"

namespace synth {

class Instrument {
public:
    virtual ~Instrument() = default;
    // One note of `gate` seconds held (its release rings on after), at velocity 0..1.
    virtual std::vector<double> render(double hz, double gate, double velocity) = 0;
};

class Kick : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;

private:
    Noise m_noise{11};
};

class Snare : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;

private:
    Noise m_noise{23};
};

class Clap : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;

private:
    Noise m_noise{37};
};

// Closed when the note is short, open when it is held.
class HiHat : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;

private:
    Noise m_noise{41};
};

class Crash : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;

private:
    Noise m_noise{53};
};

class Bass : public Instrument {
public:
    double brightness = 1.0;
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// Two detuned pulse waves with a delayed vibrato: the singing lead.
class Lead : public Instrument {
public:
    double cutoff = 5200;
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// Detuned saws behind a soft low pass, slow in and out.
class Pad : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// A short bright stab with a falling filter.
class Pluck : public Instrument {
public:
    double decay = 0.25;
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// Two-operator FM bell, for arpeggios and jingles.
class Bell : public Instrument {
public:
    double ratio = 2.0, index = 2.2, length = 1.2;
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// Wooden bar: a sine with a quick fourth-partial knock.
class Marimba : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;
};

// Bright brass-like saw stack with a swelling filter, for fanfares.
class Brass : public Instrument {
public:
    std::vector<double> render(double hz, double gate, double velocity) override;
};

}  // namespace synth
