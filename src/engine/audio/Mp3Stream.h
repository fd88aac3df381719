// A streaming MP3 decoder over libmpg123: reads a file a few kilobytes at a time and hands out
// 16-bit samples in the mixer's rate and channel count, so music never sits decoded in memory.
#pragma once

#include <cstdint>
#include <string>

struct mpg123_handle_struct;

namespace engine {

class Mp3Stream {
public:
    Mp3Stream() = default;
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Opens the file for output at `rate` Hz with `channels` (1 or 2); false (and a message in
    // lastError()) when the file is missing or not an MP3 the decoder can read.
    bool open(const std::string& path, int rate, int channels);
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    // Decodes up to `frames` sample frames into `out` (frames x channels int16 values).
    // Returns the frames written; fewer than asked only at the end of the file.
    int read(int16_t* out, int frames);
    // Back to the first sample, for looping.
    bool rewind();

    int channels() const { return m_channels; }
    const std::string& lastError() const { return m_error; }

private:
    mpg123_handle_struct* m_handle = nullptr;
    int m_channels = 2;
    std::string m_error;
};

}  // namespace engine
