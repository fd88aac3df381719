// Sample buffers and what happens to a rendered sound before it ships: DC removal, fades,
// peak normalisation, the WAV, CAF and MP3 writers, and the level check with its picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

// Interleaved samples at RATE. A looping buffer wraps writes past its end to its start, so note
// tails of the last bar ring on into the first and the loop point has no seam.
struct Buffer {
    int channels = 1;
    bool loop = false;
    std::vector<double> samples;

    Buffer() = default;
    Buffer(int ch, double seconds, bool looping = false);
    size_t frames() const { return samples.size() / size_t(channels); }
    // Adds v to one frame; for stereo, pan runs from -1 (left) to 1 (right) at equal power.
    void add(long frame, double v, double pan = 0.0);
    void mix(const Buffer& other, long atFrame, double gain = 1.0);
};

struct Finish {
    double peakDb = -1.0;
    double fadeIn = 0.003;   // seconds; ignored for loops
    double fadeOut = 0.020;  // seconds; ignored for loops
};

// Removes DC, applies the edge fades (not to loops) and scales the peak to `peakDb`.
void finish(Buffer& b, const Finish& f);

// 16-bit linear PCM, rounded and clamped.
std::vector<int16_t> quantize(const Buffer& b);
void writeWav(const std::filesystem::path& file, const Buffer& b);
// Core Audio Format: 'caff' header, 'desc' for 16-bit big-endian linear PCM, 'data'.
void writeCaf(const std::filesystem::path& file, const Buffer& b);
// Through Debian's lame with fixed options, so the bytes are the same on every build.
void writeMp3(const std::filesystem::path& file, const Buffer& b, int kbps);
// Decodes an MP3 back to 16-bit samples (for checking what the game will really play).
std::vector<int16_t> decodeMp3(const std::filesystem::path& file, int& channels);

struct Levels {
    double seconds = 0;
    double peakDb = -200, rmsDb = -200;
    double dc = 0;          // mean, full scale = 1
    double startDb = -200;  // the first frame
    double endDb = -200;    // the last 2 ms
    long clipped = 0;       // samples at full scale
};
Levels analyse(const std::vector<int16_t>& pcm, int channels);

// Waveform above a log-frequency spectrogram, with the levels written on it.
void plot(const std::filesystem::path& png, const std::vector<int16_t>& pcm, int channels,
          const std::string& title, const Levels& levels);

}  // namespace synth
