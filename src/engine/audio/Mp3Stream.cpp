/*
 * Wraps one libmpg123 handle that turns an MP3 file into 16-bit samples of a fixed rate and
 * channel count. open() must succeed before read() or rewind() do anything; without a handle they
 * return 0 and false.
 */
#include "engine/audio/Mp3Stream.h"

#include <mpg123.h>

#include <mutex>

namespace engine {

namespace {
// mpg123_init is a no-op on current versions but required on older ones; once is enough.
void initDecoderLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}
}  // namespace

Mp3Stream::~Mp3Stream() {
    close();
}

// Any earlier file is closed first, even if the new one then fails. The handle stays local until
// every step has worked, so m_handle is never half set up, and each failure frees it.
bool Mp3Stream::open(const std::string& path, int rate, int channels) {
    close();
    initDecoderLibrary();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        m_error = std::string("mpg123: ") + mpg123_plain_strerror(err);
        return false;
    }
    m_channels = channels == 1 ? 1 : 2;
    mpg123_param(mh, MPG123_FLAGS, MPG123_QUIET, 0);
    // Only the mixer's own format is allowed, so libmpg123 resamples and remixes for us.
    mpg123_format_none(mh);
    if (mpg123_format(mh, rate, m_channels == 1 ? MPG123_MONO : MPG123_STEREO,
                      MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open(mh, path.c_str()) != MPG123_OK) {
        m_error = path + ": " + mpg123_strerror(mh);
        mpg123_delete(mh);
        return false;
    }
    long fileRate = 0;
    int fileChannels = 0, encoding = 0;
    // Finding the format makes the decoder look for the first frame, so a file without MP3 data
    // fails here rather than in read(). The values themselves are not used.
    if (mpg123_getformat(mh, &fileRate, &fileChannels, &encoding) != MPG123_OK) {
        m_error = path + ": " + mpg123_strerror(mh);
        mpg123_close(mh);
        mpg123_delete(mh);
        return false;
    }
    m_handle = mh;
    m_error.clear();
    return true;
}

void Mp3Stream::close() {
    if (!m_handle) return;
    mpg123_close(m_handle);
    mpg123_delete(m_handle);
    m_handle = nullptr;
}

int Mp3Stream::read(int16_t* out, int frames) {
    if (!m_handle || frames <= 0) return 0;
    const size_t frameBytes = sizeof(int16_t) * m_channels;
    unsigned char* dst = reinterpret_cast<unsigned char*>(out);
    size_t wanted = frames * frameBytes;
    size_t total = 0;
    while (total < wanted) {
        size_t done = 0;
        int rc = mpg123_read(m_handle, dst + total, wanted - total, &done);
        total += done;
        // A format notice, not an end: reading goes on.
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) break;  // MPG123_DONE at the end, or a broken frame
        // Success without bytes would otherwise loop for ever.
        if (done == 0) break;
    }
    return static_cast<int>(total / frameBytes);
}

bool Mp3Stream::rewind() {
    if (!m_handle) return false;
    // mpg123_seek returns the new position, or a negative error.
    return mpg123_seek(m_handle, 0, SEEK_SET) >= 0;
}

}  // namespace engine
