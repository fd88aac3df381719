/*
 * Mixes sound in a buffer of interleaved doubles, sets its final level, and moves it to and from
 * files. Sounds are placed with add and mix, then finish removes slow drift, fades and scales; the
 * writers only quantize what they are given, so finish has to come before them. In the other
 * direction decodeMp3 gives back 16-bit samples, which analyse measures and plot draws with those
 * measurements as a caption. Time is counted in frames at the one fixed RATE throughout.
 */
#include "Audio.h"

#include <cairo.h>
#include <mpg123.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "Dsp.h"

namespace synth {

namespace fs = std::filesystem;

Buffer::Buffer(int ch, double seconds, bool looping) : channels(ch), loop(looping) {
    samples.assign(size_t(std::llround(seconds * RATE)) * size_t(ch), 0.0);
}

void Buffer::add(long frame, double v, double pan) {
    const long n = long(frames());
    if (loop) {
        frame %= n;
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    if (channels == 1) {
        samples[size_t(frame)] += v;
        return;
    }
    // Constant-power pan: the angle runs from 0 at full left to a quarter turn at full right. The
    // centre gives 0.7071 for both, which the factor 1.41421356 brings back to 1; full left gives
    // 1.414 and 0.
    const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4;
    samples[size_t(frame) * 2] += v * std::cos(a) * 1.41421356;
    samples[size_t(frame) * 2 + 1] += v * std::sin(a) * 1.41421356;
}

void Buffer::mix(const Buffer& other, long atFrame, double gain) {
    for (size_t i = 0; i < other.frames(); ++i) {
        if (channels == other.channels) {
            long f = atFrame + long(i);
            const long n = long(frames());
            if (loop) f = ((f % n) + n) % n;
            // Skips instead of stopping, because a sound placed at -3 has its frames 0 to 2
            // outside but its frame 3 lands on 0.
            if (f < 0 || f >= n) continue;
            for (int c = 0; c < channels; ++c)
                samples[size_t(f) * channels + c] += gain * other.samples[i * other.channels + c];
        } else {
            // When the channel counts differ, the other buffer's channels are averaged and add
            // places the result at its default pan, so a stereo source loses its width.
            double m = 0;
            for (int c = 0; c < other.channels; ++c) m += other.samples[i * other.channels + c];
            add(atFrame + long(i), gain * m / other.channels);
        }
    }
}

void finish(Buffer& b, const Finish& f) {
    const size_t n = b.frames();
    if (n == 0) return;
    // A one-pole high pass at 10 Hz; a loop runs it twice round so its state is settled where
    // the loop joins.
    const double r = 1.0 - TAU * 10.0 / RATE;
    for (int c = 0; c < b.channels; ++c) {
        double x1 = 0, y1 = 0;
        const int passes = b.loop ? 2 : 1;
        for (int p = 0; p < passes; ++p) {
            for (size_t i = 0; i < n; ++i) {
                double& s = b.samples[i * b.channels + c];
                const double x = s;
                const double y = x - x1 + r * y1;
                x1 = x;
                y1 = y;
                // Only the last pass writes, so for a loop the first pass reads the untouched
                // samples and merely warms up x1 and y1.
                if (p == passes - 1) s = y;
            }
        }
    }
    if (!b.loop) {
        // The extra frame keeps the divisor above zero and silences the first frame even with
        // fadeIn at 0. With in = 4 the factors are 0, 0.25, 0.5 and 0.75. The fade out mirrors
        // this from the last frame backwards.
        const size_t in = std::min(n, size_t(f.fadeIn * RATE) + 1);
        const size_t out = std::min(n, size_t(f.fadeOut * RATE) + 1);
        for (size_t i = 0; i < in; ++i)
            for (int c = 0; c < b.channels; ++c)
                b.samples[i * b.channels + c] *= double(i) / double(in);
        for (size_t i = 0; i < out; ++i)
            for (int c = 0; c < b.channels; ++c)
                b.samples[(n - 1 - i) * b.channels + c] *= double(i) / double(out);
    }
    // Measured after the filter and the fades, since both change the peak. One gain for all
    // channels keeps the stereo balance, and a silent buffer returns before the division.
    double peak = 0;
    for (double s : b.samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const double gain = dbToGain(f.peakDb) / peak;
    for (double& s : b.samples) s *= gain;
}

// Rounds to nearest and clamps to a symmetric range, so -32768 does not occur: 1.0 gives 32767 and
// -1.2 gives -32767.
std::vector<int16_t> quantize(const Buffer& b) {
    std::vector<int16_t> pcm(b.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(std::clamp(std::lround(b.samples[i] * 32767.0), -32767L, 32767L));
    return pcm;
}

namespace {

void putLE(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
}
void putBE(std::string& s, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error(file.string() + ": cannot write");
    }
    fs::rename(tmp, file);
}

std::string wavBytes(const Buffer& b) {
    const auto pcm = quantize(b);
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::string s = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of the data
    // header make the 36.
    putLE(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    putLE(s, 16, 4);
    putLE(s, 1, 2);  // PCM
    putLE(s, uint64_t(b.channels), 2);
    putLE(s, RATE, 4);
    putLE(s, uint64_t(RATE) * b.channels * 2, 4);
    putLE(s, uint64_t(b.channels) * 2, 2);
    putLE(s, 16, 2);
    s += "data";
    putLE(s, dataBytes, 4);
    for (int16_t v : pcm) putLE(s, uint16_t(v), 2);
    return s;
}

}  // namespace

void writeWav(const fs::path& file, const Buffer& b) {
    writeFile(file, wavBytes(b));
}

void writeCaf(const fs::path& file, const Buffer& b) {
    const auto pcm = quantize(b);
    std::string s = "caff";
    putBE(s, 1, 2);  // version
    putBE(s, 0, 2);  // flags
    s += "desc";
    // Eight bytes of rate and six fields of four, from "lpcm" to the bits per channel, make 32.
    putBE(s, 32, 8);
    double rate = RATE;
    uint64_t rateBits;
    // CAF stores the rate as a big-endian double, so its bit pattern is copied to an integer that
    // putBE can split into bytes.
    std::memcpy(&rateBits, &rate, 8);
    putBE(s, rateBits, 8);
    s += "lpcm";
    putBE(s, 0, 4);                         // format flags: integer, big-endian
    putBE(s, uint64_t(b.channels) * 2, 4);  // bytes per packet
    putBE(s, 1, 4);                         // frames per packet
    putBE(s, uint64_t(b.channels), 4);
    putBE(s, 16, 4);
    s += "data";
    putBE(s, 4 + pcm.size() * 2, 8);
    putBE(s, 0, 4);  // edit count
    for (int16_t v : pcm) putBE(s, uint16_t(v), 2);
    writeFile(file, s);
}

void writeMp3(const fs::path& file, const Buffer& b, int kbps) {
    fs::create_directories(file.parent_path());
    fs::path wav = file;
    wav += ".src.wav";
    fs::path tmp = file;
    tmp += ".tmp";
    writeFile(wav, wavBytes(b));
    // Run the encoder directly, without a shell, so no folder name can change the command.
    const std::string rate = std::to_string(kbps);
    // argv holds bare pointers, so these strings need names that live until the encoder has been
    // started.
    const std::string wavPath = wav.string(), tmpPath = tmp.string();
    std::vector<const char*> argv = {"lame",
                                     "--quiet",
                                     "--noreplaygain",
                                     "--cbr",
                                     "-b",
                                     rate.c_str(),
                                     "-q",
                                     "2",
                                     "-m",
                                     b.channels == 1 ? "m" : "j",
                                     wavPath.c_str(),
                                     tmpPath.c_str(),
                                     nullptr};
    pid_t pid = 0;
    // Stays -1 if the spawn fails. WIFEXITED is false for that value, so a missing encoder ends in
    // the same exception as a failed run.
    int status = -1;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv.data()),
                     environ) == 0)
        waitpid(pid, &status, 0);
    // Removed before the status is looked at, so the intermediate WAV goes on success and failure
    // alike.
    fs::remove(wav);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        throw std::runtime_error(file.string() + ": lame failed (is it installed?)");
    fs::rename(tmp, file);
}

std::vector<int16_t> decodeMp3(const fs::path& file, int& channels) {
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready) throw std::runtime_error("cannot start mpg123");
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears the accepted formats so that the next line allows only 16-bit samples at RATE, which
    // the int16_t cast below and the timing in analyse depend on.
    mpg123_format_none(h);
    mpg123_format(h, RATE, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, file.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        throw std::runtime_error(file.string() + ": cannot decode");
    }
    long rate = 0;
    int enc = 0;
    mpg123_getformat(h, &rate, &channels, &enc);
    std::vector<int16_t> out;
    unsigned char buf[16384];
    size_t got = 0;
    for (;;) {
        const int rc = mpg123_read(h, buf, sizeof buf, &got);
        const auto* p = reinterpret_cast<const int16_t*>(buf);
        // got counts bytes, two to a sample. They are taken before rc is tested, as the final read
        // may bring data too.
        out.insert(out.end(), p, p + got / 2);
        if (rc == MPG123_DONE || (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)) break;
    }
    mpg123_close(h);
    mpg123_delete(h);
    return out;
}

Levels analyse(const std::vector<int16_t>& pcm, int channels) {
    Levels l;
    if (pcm.empty()) return l;
    const size_t frames = pcm.size() / size_t(channels);
    l.seconds = double(frames) / RATE;
    double peak = 0, sum = 0, sq = 0;
    for (int16_t v : pcm) {
        const double x = v / 32768.0;
        peak = std::max(peak, std::fabs(x));
        sum += x;
        sq += x * x;
        // Counted per sample, so a stereo frame at full scale adds two. -32767 counts as well,
        // being the lowest value quantize gives.
        if (v >= 32767 || v <= -32767) ++l.clipped;
    }
    auto db = [](double x) { return x > 0 ? 20 * std::log10(x) : -200.0; };
    l.peakDb = db(peak);
    l.rmsDb = db(std::sqrt(sq / double(pcm.size())));
    l.dc = sum / double(pcm.size());
    // A sound may start with a sharp attack but not with a jump; it must end having faded.
    const size_t first = std::min(frames, size_t(1)) * size_t(channels);
    const size_t last = std::min(frames, size_t(RATE / 500)) * size_t(channels);
    double s = 0, e = 0;
    for (size_t i = 0; i < first; ++i) s = std::max(s, std::fabs(pcm[i] / 32768.0));
    for (size_t i = 0; i < last; ++i) e = std::max(e, std::fabs(pcm[pcm.size() - 1 - i] / 32768.0));
    l.startDb = db(s);
    l.endDb = db(e);
    return l;
}

namespace {

// In-place radix-2 transform without scaling; the length has to be a power of two, which plot's
// 2048 meets.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Moves each element to its bit-reversed index by counting j from the top bit down. With 8
    // elements, 1 swaps with 4 and 3 with 6; testing i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -TAU / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// As (r, g, b), t = 0 gives (0, 0, 0.2), 0.5 gives (1, 0, 0.6) and 1 gives (1, 1, 0).
void heat(double t, double& r, double& g, double& b) {  // dark blue -> magenta -> yellow
    t = std::clamp(t, 0.0, 1.0);
    r = std::clamp(t * 2.0, 0.0, 1.0);
    g = std::clamp(t * 2.0 - 1.0, 0.0, 1.0);
    b = t < 0.5 ? 0.2 + t : std::clamp(1.4 - t * 1.6, 0.0, 1.0);
}

}  // namespace

void plot(const fs::path& png, const std::vector<int16_t>& pcm, int channels,
          const std::string& title, const Levels& lv) {
    const int W = 900, WAVE = 140, SPECTRUM = 220, TOP = 28, H = TOP + WAVE + SPECTRUM;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.04, 0.06, 0.2);
    cairo_paint(cr);
    const size_t frames = pcm.size() / size_t(std::max(channels, 1));
    auto mono = [&](size_t f) {
        double m = 0;
        for (int c = 0; c < channels; ++c) m += pcm[f * channels + c];
        return m / channels / 32768.0;
    };
    // waveform: min and max per column
    cairo_set_source_rgb(cr, 0.15, 0.88, 1.0);
    for (int x = 0; x < W && frames; ++x) {
        // At least one frame is taken for each column, so a sound of 450 frames still fills all
        // 900, each frame covering two.
        const size_t a = frames * size_t(x) / W, e = std::max(a + 1, frames * size_t(x + 1) / W);
        double lo = 1, hi = -1;
        for (size_t f = a; f < e && f < frames; ++f) {
            const double v = mono(f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        const double mid = TOP + WAVE / 2.0;
        cairo_rectangle(cr, x, mid - hi * WAVE / 2, 1, std::max(1.0, (hi - lo) * WAVE / 2));
    }
    cairo_fill(cr);
    // spectrogram: 2048-point windows, 40 Hz to 18 kHz on a log axis
    const size_t N = 2048;
    if (frames > N) {
        std::vector<std::complex<double>> buf(N);
        for (int x = 0; x < W; ++x) {
            // Starts are spread over frames - N, so the last window still ends inside the sound
            // and mono gets valid frames.
            const size_t start = (frames - N) * size_t(x) / W;
            for (size_t i = 0; i < N; ++i) {
                const double w = 0.5 - 0.5 * std::cos(TAU * double(i) / double(N));
                buf[i] = mono(start + i) * w;
            }
            fft(buf);
            for (int y = 0; y < SPECTRUM; ++y) {
                // The bottom row is 40 Hz and each row up multiplies by the same ratio; the top
                // row, with exponent 219/220, reaches about 17.5 kHz.
                const double hz =
                    40.0 * std::pow(18000.0 / 40.0, double(SPECTRUM - 1 - y) / SPECTRUM);
                const size_t bin = std::min(N / 2 - 1, size_t(hz * N / RATE));
                // The window sums to N / 2 and a real sine puts half its amplitude in the positive
                // bin, so a full-scale sine centred on a bin reaches N / 4 and comes out as 1, or
                // 0 dB.
                const double mag = std::abs(buf[bin]) / (N / 4.0);
                const double dbv = 20 * std::log10(mag + 1e-9);
                double r, g, b;
                heat((dbv + 100) / 100, r, g, b);
                cairo_set_source_rgb(cr, r, g, b);
                cairo_rectangle(cr, x, TOP + WAVE + y, 1, 1);
                cairo_fill(cr);
            }
        }
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s  %.2f s  peak %.1f dBFS  rms %.1f dBFS  dc %.5f  edges %.0f/%.0f dB  "
                  "clipped %ld",
                  title.c_str(), lv.seconds, lv.peakDb, lv.rmsDb, lv.dc, lv.startDb, lv.endDb,
                  lv.clipped);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 8, 19);
    cairo_show_text(cr, text);
    cairo_destroy(cr);
    fs::create_directories(png.parent_path());
    cairo_surface_write_to_png(s, png.c_str());
    cairo_surface_destroy(s);
}

}  // namespace synth
