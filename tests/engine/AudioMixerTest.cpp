// The mixer on SDL's dummy audio driver: channel plan, music streams, fades and completions.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "engine/app/App.h"
#include "engine/audio/AudioOpening.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/audio/MusicChannels.h"
#include "engine/core/Clock.h"

namespace fs = std::filesystem;
using engine::AudioCompletion;
using engine::Mixer;
using engine::PlayOptions;

namespace {

// One folder of fixtures per test process, removed when the process ends.
struct ScratchDir {
    // The member is initialised before the constructor body runs, so the path is ready when the
    // folder is created. The process id separates test processes running side by side.
    fs::path path = fs::temp_directory_path() / ("quivera-audio-" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() {
        // The error_code form does not throw on a file system error; an exception leaving a
        // destructor at process exit would end the run with terminate().
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The function-local static creates the folder on first use and removes it at normal process exit.
// Tests share it, so a fixture written again under the same name replaces the earlier file.
fs::path scratchDir() {
    static ScratchDir dir;
    return dir.path;
}

// A mono 16-bit 44.1 kHz sine tone.
fs::path writeTone(const std::string& name, double seconds) {
    fs::path path = scratchDir() / name;
    // The frame count is truncated to a whole number: 0.05 seconds gives 2205 frames, and with two
    // bytes each a data chunk of 4410 bytes.
    const uint32_t rate = 44100, frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the host's own byte order. WAV fields are little-endian, so the fixture
    // is valid on little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk with its
    // header and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is linear PCM, and the 1 after it is the channel count. This field sits at byte 20
    // of the file, which the undecodable-effect test overwrites, so the header layout must not
    // shift.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, 88200 for one 16-bit channel, followed by 2 bytes per frame and 16 bits
    // per sample. These must agree with the channel count above.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // An amplitude of 12000 leaves room below the 16-bit limit of 32767 and lies well above the
    // 6000 that the output tests demand after encoding and decoding.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return path;
}

// The same tone as an MP3, through the project's encoder.
fs::path writeMp3Tone(const std::string& name, double seconds) {
    // The intermediate file is named after the MP3, so theme.mp3 is made from theme.mp3.wav and
    // cannot overwrite another test's WAV.
    fs::path wav = writeTone(name + ".wav", seconds);
    fs::path mp3 = scratchDir() / name;
    std::string cmd = "lame --quiet '" + wav.string() + "' '" + mp3.string() + "'";
    // Without a working lame command the result is an empty path. Callers assert on it, so a
    // missing encoder shows up as a missing fixture and not as a mixer failure.
    if (std::system(cmd.c_str()) != 0) return {};
    return mp3;
}

// Channel 0 leaves the choice of channel to the mixer. When `done` is given, the callback keeps
// the raw pointer, so the vector must outlive any callback that can still run; without it no
// callback is set.
PlayOptions options(int channel, int loops = 0, int fadeinMs = 0,
                    std::vector<AudioCompletion>* done = nullptr) {
    PlayOptions o;
    o.channel = channel;
    o.loops = loops;
    o.fadeinMs = fadeinMs;
    if (done) o.onComplete = [done](const AudioCompletion& c) { done->push_back(c); };
    return o;
}

// Gives each test a fresh mixer and a clock moved by hand, so fades advance only when a test says
// so. Playback itself still runs in real time on the driver.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests are about the dummy driver: never a real sound card, whatever runs them.
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // mixer that did not open.
        ASSERT_TRUE(mixer.open()) << "the dummy audio driver should open";
    }
    // Declared before the mixer, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the clock outlives the mixer.
    engine::ManualFrameClock clock;
    Mixer mixer{clock};
};

}  // namespace

TEST_F(MixerTest, EffectsWithoutAChannelNeverTakeTheMusicChannels) {
    auto sound = mixer.loadSound(writeTone("long.wav", 5.0).string());
    ASSERT_TRUE(sound);
    std::vector<AudioCompletion> done;
    std::set<int> used;
    // The tone is five seconds long so that no channel should free itself while the loop fills
    // them. The later checks rely on this difference being 30, channels 3 to 32.
    for (int i = 0; i < Mixer::CHANNELS - Mixer::RESERVED_CHANNELS; ++i) {
        int ch = mixer.play(sound, options(0, 0, 0, &done));
        ASSERT_GE(ch, 3);
        ASSERT_LE(ch, 32);
        // A set, so a channel handed out twice would leave fewer than 30 entries.
        used.insert(ch);
    }
    EXPECT_EQ(used.size(), 30u);
    EXPECT_FALSE(mixer.isChannelPlaying(1));
    EXPECT_FALSE(mixer.isChannelPlaying(2));
    // All effect channels busy: there is nowhere to play, and 1 and 2 stay free.
    EXPECT_EQ(mixer.play(sound), 0);
    EXPECT_FALSE(mixer.isChannelPlaying(1));

    // Stopping queues the completions; the callbacks are expected in update(), never from inside
    // stop().
    for (int ch = 3; ch <= 32; ++ch) mixer.stop(ch);
    EXPECT_TRUE(done.empty()) << "completions wait for update()";
    mixer.update();
    ASSERT_EQ(done.size(), 30u);
    // A stopped sound reports too, but with `completed` false, which is how a listener tells it
    // from one that played out.
    for (const auto& c : done) EXPECT_FALSE(c.completed);
}

TEST_F(MixerTest, AnEffectThatPlaysToItsEndReportsCompleted) {
    auto blip = mixer.loadSound(writeTone("blip.wav", 0.05).string());
    ASSERT_TRUE(blip);
    std::vector<AudioCompletion> done;
    int ch = mixer.play(blip, options(0, 0, 0, &done));
    ASSERT_NE(ch, 0);
    // The dummy driver consumes audio in real time; wait for it, bounded.
    for (int i = 0; i < 300 && done.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The update belongs inside the loop, because that is where completions are delivered. 300
        // turns of 10 ms allow at least 3 seconds for a sound of 0.05.
        mixer.update();
    }
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, ch);
    EXPECT_TRUE(done[0].completed);
    EXPECT_FALSE(mixer.isChannelPlaying(ch));
}

// Loading decodes nothing: every effect of the game is loaded at start-up, few are played soon.
TEST_F(MixerTest, AnEffectIsDecodedWhenFirstPlayedAndThenPlays) {
    // Both file types go through the same steps, since a WAV and an MP3 need different decoding.
    // The first play is expected to decode the sound and start it in the same call.
    for (const char* name : {"first.wav", "first.mp3"}) {
        const fs::path file =
            std::string(name).ends_with(".mp3") ? writeMp3Tone(name, 0.3) : writeTone(name, 0.3);
        ASSERT_FALSE(file.empty()) << name;
        auto sound = mixer.loadSound(file.string());
        ASSERT_TRUE(sound) << name;
        EXPECT_FALSE(sound->isDecoded()) << name;
        const int ch = mixer.play(sound);
        EXPECT_GE(ch, 3) << name;
        EXPECT_TRUE(mixer.isChannelPlaying(ch)) << name;
        EXPECT_TRUE(sound->isDecoded()) << name;
        mixer.stop(ch);
    }
}

// A file whose headers are whole but whose samples cannot be decoded (an unknown WAV encoding)
// plays nothing, and is logged once with its path however often it is played.
TEST_F(MixerTest, AnEffectThatCannotBeDecodedPlaysNothingAndIsReportedOnce) {
    const fs::path file = writeTone("strange.wav", 0.2);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 20 is the format field: 12 bytes of RIFF header plus 8 of the fmt chunk's header.
        // Opening for both reading and writing keeps the rest of the file, and the inner block
        // closes it before the mixer loads it.
        f.seekp(20);
        const uint16_t unknownFormat = 0x7777;
        f.write(reinterpret_cast<const char*>(&unknownFormat), 2);
    }
    auto sound = mixer.loadSound(file.string());
    ASSERT_TRUE(sound) << "its headers are whole";
    EXPECT_EQ(mixer.play(sound), 0);
    // The second play goes through the failure again: it must return 0 as well, and the list of
    // unreadable files must still hold just this one path.
    EXPECT_EQ(mixer.play(sound), 0);
    EXPECT_EQ(mixer.unreadable(), std::set<std::string>{file.string()});
    for (int ch = 3; ch <= 32; ++ch) EXPECT_FALSE(mixer.isChannelPlaying(ch));
}

TEST_F(MixerTest, MusicStreamsTakeOnlyTheTwoMusicChannels) {
    fs::path mp3 = writeMp3Tone("theme.mp3", 2.0);
    ASSERT_FALSE(mp3.empty()) << "lame is needed to make the fixture";
    auto theme = mixer.loadStream(mp3.string());
    ASSERT_TRUE(theme);
    // Streams with no channel asked for take 1 first and then 2. Once both are busy the next gets
    // 0, the value for nothing started, instead of spilling over to the effects.
    EXPECT_EQ(mixer.play(theme, options(0, -1)), 1);
    EXPECT_EQ(mixer.play(theme, options(0, -1)), 2);
    EXPECT_EQ(mixer.play(theme), 0) << "both music channels are busy";
    // An explicit effect channel is refused even though 5 is free; the last check confirms that
    // nothing started there.
    EXPECT_EQ(mixer.play(theme, options(5)), 0) << "music never goes on an effect channel";
    EXPECT_TRUE(mixer.loadSound(mp3.string())) << "an MP3 effect loads whole";
    EXPECT_TRUE(mixer.isChannelPlaying(1));
    EXPECT_TRUE(mixer.isChannelPlaying(2));
    EXPECT_FALSE(mixer.isChannelPlaying(5));
}

TEST_F(MixerTest, FadeOutStopsTheStreamWhenSilentAndKeepsItsVolume) {
    fs::path mp3 = writeMp3Tone("theme.mp3", 2.0);
    ASSERT_FALSE(mp3.empty());
    auto theme = mixer.loadStream(mp3.string());
    std::vector<AudioCompletion> done;
    // Set before playing, so both the one-second fade-in and the later fade-out work against a
    // volume of 0.4, and the value must be back after the stop.
    mixer.setVolume(1, 0.4f);
    ASSERT_EQ(mixer.play(theme, options(1, -1, 1000, &done)), 1);
    // Lets the fade-in run its full 1000 ms first, so the fade-out starts from the full channel
    // volume.
    clock.advance(1000);
    mixer.update();
    mixer.fadeOut(1, 500);
    clock.advance(250);
    mixer.update();
    EXPECT_TRUE(mixer.isChannelPlaying(1)) << "still fading";
    EXPECT_TRUE(done.empty());
    // 250 and 300 make 550 ms, past the fade's 500, so this update must stop the channel.
    clock.advance(300);
    mixer.update();
    EXPECT_FALSE(mixer.isChannelPlaying(1));
    // One more update before the completion is counted, so the check holds whether it arrives with
    // the stop or on the next frame.
    mixer.update();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, 1);
    EXPECT_FALSE(done[0].completed);
    EXPECT_FLOAT_EQ(mixer.getVolume(1), 0.4f) << "a fade-out must not eat the channel's volume";
}

TEST_F(MixerTest, VolumeFadesFollowTheFrameClock) {
    mixer.setVolume(4, 1.0f);
    mixer.fade(4, 0.2f, 1000);
    clock.advance(500);
    mixer.update();
    // Halfway through the second the volume is halfway between the ends: 1.0 + (0.2 - 1.0) * 500 /
    // 1000 = 0.6. Nothing plays on channel 4, so volume and fades must work on an idle channel
    // too.
    EXPECT_NEAR(mixer.getVolume(4), 0.6f, 1e-4);
    clock.advance(600);
    mixer.update();
    // 1100 ms have passed for a fade of 1000, so the value must stop at the target and not run on
    // below it.
    EXPECT_FLOAT_EQ(mixer.getVolume(4), 0.2f);
    mixer.fade(4, 0.9f, 1000);
    mixer.setVolume(4, 0.5f);  // setting the volume cancels the fade
    clock.advance(1000);
    mixer.update();
    EXPECT_FLOAT_EQ(mixer.getVolume(4), 0.5f);
}

TEST(MixerWithoutDevice, EverythingIsSilentAndHarmless) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text getenv pointed to. Afterwards `old` is
    // used only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::ManualFrameClock clock;
    Mixer mixer(clock);
    EXPECT_FALSE(mixer.open());
    // Put back as soon as open() has returned, so the changed driver does not reach the tests that
    // run later in this process.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    auto sound = mixer.loadSound(writeTone("any.wav", 0.1).string());
    EXPECT_FALSE(sound);
    // `sound` is null here, since loading gave nothing, so playing a null sound must return 0 and
    // not crash.
    EXPECT_EQ(mixer.play(sound), 0);
    // The stream is built by hand, not through loadStream, so that play() gets a real object and
    // must refuse it for want of a device.
    EXPECT_EQ(mixer.play(std::make_shared<engine::Stream>(engine::Stream{"x.mp3"})), 0);
    mixer.fadeOut(1, 100);
    mixer.stop(1);
    mixer.update();
    for (int ch = 1; ch <= 32; ++ch) EXPECT_FALSE(mixer.isChannelPlaying(ch));
}

// The device opened on a thread of its own while the window opens; the mixer takes it.
class AudioOpeningTest : public ::testing::Test {
protected:
    // Forces the dummy driver even when another one is set, unlike MixerTest, which leaves an
    // existing choice alone. The optional keeps an unset variable apart from one set to nothing,
    // so TearDown restores the exact state.
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        m_saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (m_saved)
            setenv("SDL_AUDIODRIVER", m_saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Mix_QuerySpec returns how many times the device has been opened, so zero means closed. It
    // asks SDL_mixer itself and not the Mixer object, which shows what is really left open.
    static bool deviceOpen() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&rate, &format, &channels) != 0;
    }
    std::optional<std::string> m_saved;
};

TEST_F(AudioOpeningTest, TheMixerTakesTheDeviceTheAppOpenedEarly) {
    engine::AppOptions o;
    o.headless = true;
    o.openAudioEarly = true;
    {
        engine::App app(o);
        ASSERT_NE(app.audioOpening(), nullptr);
        Mixer mixer(app.frameClock());
        // Passing the app's opening hands its device over to the mixer; from here the mixer is the
        // one that closes it.
        ASSERT_TRUE(mixer.open(app.audioOpening()));
        EXPECT_GT(mixer.play(mixer.loadSound(writeTone("early.wav", 0.5).string())), 0);
        // Nobody else can take it, and asking does not close it under the mixer.
        std::string why;
        // The device can be taken once. A second attempt must fail with a reason and leave the
        // mixer's device running, as the next two checks confirm.
        EXPECT_FALSE(app.audioOpening()->take(&why));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(deviceOpen());
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        // Closed while the app is still alive, so the check after it shows that the mixer released
        // the device and not the app's destructor.
        mixer.close();
        EXPECT_FALSE(deviceOpen());
    }
    EXPECT_FALSE(deviceOpen());
}

TEST_F(AudioOpeningTest, ADeviceNoMixerTookIsClosedWithTheOpening) {
    { engine::AudioOpening opening; }  // it waits for its thread, which opens the device
    EXPECT_FALSE(deviceOpen());
    // Closing the device is not enough: the audio subsystem that the opening started has to be
    // shut down as well.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioOpeningTest, WithoutADeviceTheMixerIsSilentAndNothingStaysOpen) {
    // No restore is needed in the body, because TearDown puts the variable back. It must be set
    // before the opening is built, as its thread starts opening the device then.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioOpening opening;
    engine::ManualFrameClock clock;
    Mixer mixer(clock);
    EXPECT_FALSE(mixer.open(&opening));
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(MusicChannels, LoopsThenFinishesAndReportsTheEnd) {
    fs::path mp3 = writeMp3Tone("short.mp3", 0.5);
    ASSERT_FALSE(mp3.empty());
    engine::MusicChannels music(44100, 2);
    auto decoder = std::make_unique<engine::Mp3Stream>();
    ASSERT_TRUE(decoder->open(mp3.string(), 44100, 2)) << decoder->lastError();
    // Channels count from 0 here, while the mixer's music channels are 1 and 2. The 1 means one
    // repeat, so the file is heard twice, and 77 is the id that takeFinished() must hand back.
    music.start(0, std::move(decoder), 1, 77, 1.0f);

    std::vector<int16_t> buffer(1024 * 2);
    long frames = 0;
    int peak = 0;
    // The bound keeps a stream that never ends from hanging the test: 1000 buffers of 1024 frames
    // are about 23 seconds of audio, for an expected one.
    for (int i = 0; i < 1000 && music.isPlaying(0); ++i) {
        // mix() adds to what the buffer holds, so without clearing it the sound of earlier rounds
        // would pile up and spoil the peak.
        std::fill(buffer.begin(), buffer.end(), 0);
        music.mix(buffer.data(), 1024);
        for (int16_t s : buffer) peak = std::max(peak, std::abs(static_cast<int>(s)));
        frames += 1024;
    }
    EXPECT_FALSE(music.isPlaying(0));
    EXPECT_EQ(music.takeFinished(), std::vector<uint64_t>{77});
    // Played twice: about one second of audio (the encoder pads a little).
    EXPECT_GT(frames, 44100 * 0.95);
    // Frames are counted in whole buffers, so the total can overshoot by up to 1023; the limit of
    // about 50715 leaves room for that and for the padding. A third pass would go far beyond it.
    EXPECT_LT(frames, 44100 * 1.15);
    EXPECT_GT(peak, 6000) << "the tone must be heard";
}

TEST(MusicChannels, ASilentChannelAddsNothing) {
    fs::path mp3 = writeMp3Tone("short.mp3", 0.5);
    ASSERT_FALSE(mp3.empty());
    engine::MusicChannels music(44100, 2);
    auto decoder = std::make_unique<engine::Mp3Stream>();
    ASSERT_TRUE(decoder->open(mp3.string(), 44100, 2));
    music.start(1, std::move(decoder), -1, 5, 0.0f);
    // Prefilled with 100, not zero, so that a mix that overwrote the buffer with silence would be
    // caught as well as one that added sound.
    std::vector<int16_t> buffer(512 * 2, 100);
    music.mix(buffer.data(), 512);
    for (int16_t s : buffer) ASSERT_EQ(s, 100);
    EXPECT_TRUE(music.isPlaying(1));
    // stop() hands back the id given at start, and the id must then not turn up in takeFinished(),
    // or a stopped stream would be reported twice.
    EXPECT_EQ(music.stop(1), 5u);
    EXPECT_TRUE(music.takeFinished().empty()) << "a stop is not an end";
}

TEST(Mp3Stream, RefusesAFileThatIsNotMusic) {
    fs::path bogus = scratchDir() / "notes.mp3";
    std::ofstream(bogus) << "not an mp3 at all";
    engine::Mp3Stream stream;
    EXPECT_FALSE(stream.open(bogus.string(), 44100, 2));
    // A file that is not there must fail like one with the wrong content and leave an error text
    // behind.
    EXPECT_FALSE(stream.open((scratchDir() / "missing.mp3").string(), 44100, 2));
    EXPECT_FALSE(stream.lastError().empty());
    int16_t buf[16];
    // Reading from a stream that never opened gives 0 frames, the same as having nothing to play,
    // so a caller needs no separate check.
    EXPECT_EQ(stream.read(buf, 8), 0);
}

// SDL's disk driver writes the mixed output to a file: the music really reaches the speakers'
// buffer through the mixer's hook, and a silent channel adds nothing.
TEST(MixerOutput, StreamedMusicIsMixedIntoTheOutput) {
    fs::path mp3 = writeMp3Tone("out.mp3", 1.0);
    ASSERT_FALSE(mp3.empty());
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    fs::path out = scratchDir() / "mixed.raw";
    // These must be set before the mixer opens, since SDL picks the driver and its output file
    // then. The delay of 1 ms lets the driver write faster than real time, so a short wait yields
    // plenty of samples.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    int peak = 0;
    {
        engine::ManualFrameClock clock;
        Mixer mixer(clock);
        bool opened = mixer.open();
        // The old driver is restored before the ASSERT, which would otherwise leave the function
        // with the disk driver still selected for later tests.
        if (old)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        ASSERT_TRUE(opened);
        auto theme = mixer.loadStream(mp3.string());
        ASSERT_EQ(mixer.play(theme, options(1, -1)), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Closing comes before the file is read, so that the driver has finished writing and
        // released it.
        mixer.close();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples(44100);
    in.read(reinterpret_cast<char*>(samples.data()), samples.size() * 2);
    // Reads at most 44100 samples and then shrinks the vector to what came: gcount() is in bytes,
    // two per sample. Otherwise unread zeros would count towards the size check.
    samples.resize(in.gcount() / 2);
    ASSERT_GT(samples.size(), 4096u) << "the driver wrote some output";
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 6000) << "the tone is in the output";
}

TEST_F(MixerTest, PausingHoldsMusicAndFadesUntilResumed) {
    fs::path mp3 = writeMp3Tone("theme.mp3", 2.0);
    ASSERT_FALSE(mp3.empty());
    auto theme = mixer.loadStream(mp3.string());
    ASSERT_EQ(mixer.play(theme, options(1, -1)), 1);
    mixer.fadeOut(1, 1000);
    clock.advance(500);
    mixer.update();
    mixer.pauseAll();
    // Time spent paused must not count for the fade: 500 ms before the pause and 400 after it make
    // 900 of 1000, so the channel still plays. The last 200 bring it to 1100 and stop it.
    clock.advance(5000);  // in the background
    mixer.update();
    EXPECT_TRUE(mixer.isChannelPlaying(1)) << "held, not stopped";
    mixer.resumeAll();
    clock.advance(400);
    mixer.update();
    EXPECT_TRUE(mixer.isChannelPlaying(1)) << "the fade goes on from where it was";
    clock.advance(200);
    mixer.update();
    EXPECT_FALSE(mixer.isChannelPlaying(1));
}

TEST(MusicChannels, APausedStreamKeepsItsPlace) {
    fs::path mp3 = writeMp3Tone("short.mp3", 0.5);
    ASSERT_FALSE(mp3.empty());
    engine::MusicChannels music(44100, 2);
    auto decoder = std::make_unique<engine::Mp3Stream>();
    ASSERT_TRUE(decoder->open(mp3.string(), 44100, 2));
    music.start(0, std::move(decoder), 0, 9, 1.0f);
    music.setPaused(true);
    std::vector<int16_t> buffer(1024 * 2, 0);
    // 100 buffers are about 2.3 seconds, over four times the file's length. The output must stay
    // zero and the channel must still count as playing.
    for (int i = 0; i < 100; ++i) music.mix(buffer.data(), 1024);  // far longer than the file
    for (int16_t s : buffer) ASSERT_EQ(s, 0);
    EXPECT_TRUE(music.isPlaying(0));
    music.setPaused(false);
    long frames = 0;
    // The buffer is not cleared between rounds, as here the number of frames matters and not their
    // content. Had the pause used up any large part of the file, fewer than the 19845 frames asked
    // for below would remain.
    for (int i = 0; i < 100 && music.isPlaying(0); ++i, frames += 1024)
        music.mix(buffer.data(), 1024);
    EXPECT_GT(frames, 44100 * 0.45) << "all of it still to play";
}
