// The sound builder: renders every effect and music track of a group, finishes, writes and
// checks it (peak, clipping, DC, edges), and draws its waveform and spectrogram.
//   quivera-synth <group|--list> <out/sounds> <plot folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Dsp.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

// What every shipped sound must meet; a miss fails the build.
std::string problems(const Levels& l, bool loop) {
    std::string p;
    if (l.clipped > 0) p += " clipped(" + std::to_string(l.clipped) + ")";
    if (l.peakDb > -0.3) p += " too-hot";
    if (l.peakDb < -3.0) p += " too-quiet";
    if (std::fabs(l.dc) > 0.002) p += " dc";
    if (!loop && (l.startDb > -40 || l.endDb > -40)) p += " edge-click";
    return p;
}

// A loop must join without a click. Drum hits start sharply anywhere in a track, the first bar
// included, so the seam is judged below 400 Hz, where a cut-off note or pad would show as a
// step: the step from the last frame to the first may be no larger than the steps inside the
// track (their 99.9th percentile). Returns the excess.
double seamJump(const std::vector<int16_t>& pcm, int channels) {
    const size_t frames = pcm.size() / size_t(channels);
    if (frames < 2) return 0;
    double excess = 0;
    for (int c = 0; c < channels; ++c) {
        std::vector<double> low(frames);
        Svf f;
        f.set(400, 0.707);
        for (int pass = 0; pass < 2; ++pass)  // twice round, so the filter is settled at the seam
            for (size_t i = 0; i < frames; ++i) {
                f.process(pcm[i * channels + c]);
                low[i] = f.low();
            }
        std::vector<double> steps;
        steps.reserve(frames);
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(low[i] - low[i - 1]));
        auto q = steps.begin() + long(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), q, steps.end());
        excess = std::max(excess, std::fabs(low[0] - low[frames - 1]) - *q);
    }
    return excess;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<SoundDef> all = effectSounds();
    for (auto& m : musicTracks()) all.push_back(m);
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& s : all) std::cout << s.group << " " << s.file << "\n";
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: quivera-synth <group|--list> <out folder> <plot folder>\n";
        return 2;
    }
    const std::string group = argv[1];
    const fs::path out = argv[2], plots = argv[3];
    int failures = 0, built = 0;
    try {
        for (const auto& def : all) {
            if (def.group != group) continue;
            ++built;
            Buffer b = def.render();
            const bool loop = b.loop;
            // MP3 encoding overshoots a little; leave it room.
            finish(b, Finish{def.format == Format::Mp3 ? -1.4 : -1.0});
            const fs::path file = out / def.file;
            std::vector<int16_t> pcm;
            int channels = b.channels;
            switch (def.format) {
                case Format::Wav:
                    writeWav(file, b);
                    pcm = quantize(b);
                    break;
                case Format::Caf:
                    writeCaf(file, b);
                    pcm = quantize(b);
                    break;
                case Format::Mp3: {
                    // The encoder moves the peak by a few tenths of a dB either way: measure the
                    // decoded file and encode once more with the gain corrected.
                    writeMp3(file, b, def.kbps);
                    pcm = decodeMp3(file, channels);
                    const double off = -1.0 - analyse(pcm, channels).peakDb;
                    if (std::fabs(off) > 0.2) {
                        const double g = dbToGain(off);
                        for (double& x : b.samples) x *= g;
                        writeMp3(file, b, def.kbps);
                        pcm = decodeMp3(file, channels);
                    }
                    break;
                }
            }
            const Levels l = analyse(pcm, channels);
            std::string bad = problems(l, loop);
            if (loop && seamJump(pcm, channels) > 0) bad += " loop-seam";
            std::printf(
                "%-24s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS  dc %+.5f  edges %4.0f %4.0f dB  "
                "%s\n",
                def.file.c_str(), l.seconds, l.peakDb, l.rmsDb, l.dc, l.startDb, l.endDb,
                bad.empty() ? "ok" : ("FAILED" + bad).c_str());
            if (!bad.empty()) ++failures;
            plot(plots / (def.file + ".png"), pcm, channels, def.file, l);
        }
    } catch (const std::exception& e) {
        std::cerr << "quivera-synth: " << e.what() << "\n";
        return 1;
    }
    if (built == 0) {
        std::cerr << "quivera-synth: no sound in group \"" << group << "\"\n";
        return 2;
    }
    return failures ? 1 : 0;
}
