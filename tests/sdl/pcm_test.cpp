/*
 * Checks how sounds are prepared and played, working upwards from sample arithmetic to a device
 * object run with no audio output. Sine tones are generated as floats and written as 16-bit WAV
 * files into a temporary folder of each test's own, then read back through the decoder or looked
 * up by file name without its extension. Expected lengths follow from frames divided by rate, so
 * the frame counts and rates chosen for the files fix the numbers asserted later. The device tests
 * depend on call order, because looking up, playing, preloading and reloading all act on the same
 * set of decoded sounds.
 */
#include "platform/sdl/pcm.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/sdl/audio.h"
#include "test_stage.h"

namespace {

using sdl::Pcm;

Pcm tone(int rate, int channels, std::size_t frames) {
    Pcm p;
    p.rate = rate;
    p.channels = channels;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) p.samples.push_back(float(std::sin(double(i) * 0.05)) * 0.5f);
    return p;
}

// An existing file of the same name is replaced, which the reload test relies on. The ASSERT
// leaves only this helper, so the calling test carries on after a failed open.
void writeWav(const std::filesystem::path& file, int rate, int channels, std::size_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    const Pcm p = tone(rate, channels, frames);
    // Counts frames, not single samples: libsndfile reads frames * channels floats from the
    // buffer.
    sf_writef_float(f, p.samples.data(), sf_count_t(frames));
    sf_close(f);
}

TEST(Remix, ChannelCounts) {
    Pcm mono;
    mono.channels = 1;
    mono.samples = {0.25f, -0.5f};
    EXPECT_EQ(sdl::remixChannels(mono, 2).samples, (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f}));
    Pcm stereo;
    stereo.channels = 2;
    stereo.samples = {1.0f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(sdl::remixChannels(stereo, 1).samples, (std::vector<float>{0.5f, 0.5f}));
    Pcm six;
    six.channels = 6;
    // One frame of six channels. The result must keep 1 on the left and 0 on the right; averaging
    // all six into both sides would give 0.5 twice, and summing without dividing would give 3 on
    // the left.
    six.samples = {1, 0, 1, 0, 1, 0};
    EXPECT_EQ(sdl::remixChannels(six, 2).samples, (std::vector<float>{1.0f, 0.0f}));
}

TEST(Quantize16, RoundsToTheNearestStepAndClamps) {
    // A power of two, so multiplying by it is exact in float: 100.5f * kStep really is a tie and
    // tests the rounding rule, not float error.
    constexpr float kStep = 1.0f / 32768;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int expected;
    };
    // 1.0 scales to 32768, one more than an int16 holds, so it has to clamp, while 32766.6 steps
    // reaches 32767 by rounding alone. NaN needs a result of its own, since it compares false with
    // both limits.
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 16384},
        {-0.25f, -8192},
        {100.4f * kStep, 100},
        {100.6f * kStep, 101},
        {100.5f * kStep, 101},    // halves away from zero
        {-100.5f * kStep, -101},
        {-100.4f * kStep, -100},
        {1.0f, 32767},            // full scale up is one step short of 1
        {32766.6f * kStep, 32767},
        {-1.0f, -32768},          // full scale down is exactly -1
        {1.5f, 32767},
        {-7.0f, -32768},
        {kInf, 32767},
        {-kInf, -32768},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_EQ(sdl::quantize16(c.in), c.expected);
    }
    Pcm stereo;
    stereo.rate = 22050;
    stereo.channels = 2;
    stereo.samples = {0.5f, -1.0f, 2.0f, 0.0f};
    const sdl::Pcm16 q = sdl::quantize16(stereo);
    EXPECT_EQ(q.rate, 22050);
    EXPECT_EQ(q.channels, 2);
    EXPECT_EQ(q.samples, (std::vector<std::int16_t>{16384, -32768, 32767, 0}));
}

TEST(DecodeSoundFile, ConvertsToTheDeviceShape) {
    sdltest::TempDir dir;
    writeWav(dir.path() / "chime.wav", 22050, 1, 11025);
    // The last argument asks for both channels even from a mono file. Half a second of input,
    // 11025 frames at 22050, becomes 22050 frames at 44100.
    const auto pcm = sdl::decodeSoundFile(dir.path() / "chime.wav", 44100, 2, nullptr, false);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frames(), 22050u);
    EXPECT_NEAR(pcm->lengthMs(), 500, 1e-9);
    // By default a mono file stays mono, at the device's rate.
    const auto mono = sdl::decodeSoundFile(dir.path() / "chime.wav", 44100, 2);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->frames(), 22050u);
    writeWav(dir.path() / "wide.wav", 22050, 2, 100);
    EXPECT_EQ(sdl::decodeSoundFile(dir.path() / "wide.wav", 44100, 2)->channels, 2);
}

TEST(DecodeSoundFile, SixteenBitsAtTheDeviceRateComeThroughUnchanged) {
    sdltest::TempDir dir;
    // Both ends of the range and the smallest steps around zero, where a mismatched scale or an
    // added dither would show.
    const std::vector<std::int16_t> written = {0, 1, -1, 12345, -12346, 32767, -32768, 16384};
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open((dir.path() / "exact.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_short(f, written.data(), sf_count_t(written.size()));
    sf_close(f);
    const auto pcm = sdl::decodeSoundFile(dir.path() / "exact.wav", 44100, 2);
    ASSERT_TRUE(pcm);
    // The file is mono and stays so although two channels are asked for, so the samples compare
    // one to one.
    EXPECT_EQ(pcm->samples, written);
    const auto twice = sdl::decodeSoundFile(dir.path() / "exact.wav", 88200, 2);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->frames(), 2 * written.size());
}

TEST(DecodeSoundFile, BadFilesAreNoSound) {
    sdltest::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // decoder opens the file.
    std::ofstream(dir.path() / "noise.wav") << "RIFF, but not really";
    std::string error;
    EXPECT_FALSE(sdl::decodeSoundFile(dir.path() / "noise.wav", 44100, 2, &error));
    EXPECT_NE(error.find("noise.wav"), std::string::npos);
    EXPECT_FALSE(sdl::decodeSoundFile(dir.path() / "absent.wav", 44100, 2, &error));
}

TEST(AudioDevice, AssetsByNameWithoutADevice) {
    sdltest::TempDir dir;
    writeWav(dir.path() / "chime.wav", 44100, 2, 4410);
    std::ofstream(dir.path() / "broken.wav") << "not a sound";
    sdl::AudioOptions o;
    o.openDevice = false;
    sdl::AudioDevice audio(dir.path(), o);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(audio.hasAsset("chime"));
    EXPECT_NEAR(audio.lengthMs("chime"), 100, 1e-9);
    EXPECT_FALSE(audio.hasAsset("broken"));
    EXPECT_FALSE(audio.hasAsset("absent"));
    // This path climbs out of the folder and back in to the chime.wav that exists, so it is the
    // form of the name that is refused, not a file that is absent.
    EXPECT_FALSE(audio.hasAsset("../" + dir.path().filename().string() + "/chime"));
    EXPECT_EQ(audio.play("broken", 0, 1), rt::kNoChannel);
    const auto ch = audio.play("chime", 0, 3);
    EXPECT_NE(ch, rt::kNoChannel);
    audio.stop(ch);
    EXPECT_FALSE(audio.isPlaying(ch));
    // Two files, but the one that cannot be decoded is not counted; chime counts although it has
    // been played already.
    EXPECT_EQ(audio.preloadAll(), 1);
}

TEST(AudioDevice, PreloadingConvertsASoundAPieceATurnAndAPlayFinishesIt) {
    sdltest::TempDir dir;
    writeWav(dir.path() / "ambient.wav", 22050, 1, 22050);  // one second
    writeWav(dir.path() / "music.wav", 22050, 1, 22050);
    sdl::AudioOptions o;
    o.openDevice = false;
    sdl::AudioDevice audio(dir.path(), o);
    // The turn counts below assume this rate: each file's 22050 frames become 44100.
    ASSERT_EQ(audio.rate(), 44100);
    int turns = 0;
    bool more = audio.preloadNext();  // reads the first, starts its conversion
    while (more && turns < 2) {
        more = audio.preloadNext();
        ++turns;
    }
    ASSERT_TRUE(more) << "44100 frames take three turns each";
    // Both sounds are whole, the one under way too, whichever that is.
    EXPECT_NEAR(audio.lengthMs("ambient"), 1000, 1e-9);
    // Asking for a length has to finish a conversion left part way; a half-converted sound would
    // report less than 1000 ms.
    EXPECT_NEAR(audio.lengthMs("music"), 1000, 1e-9);
    while (audio.preloadNext()) ++turns;
    // The count carries on from the two turns above, so this also bounds what is left once both
    // sounds are whole.
    EXPECT_LT(turns, 10);
    EXPECT_NE(audio.play("music", 0, 1), rt::kNoChannel);
}

// The sounds asked for first come out of the folder first, in the order asked,
// whatever order the folder lists its files in; then the rest.
TEST(AudioDevice, TheSoundsAskedForFirstAreDecodedFirstInTheirOrder) {
    sdltest::TempDir dir;
    for (const char* name : {"a", "b", "c", "d", "e"}) writeWav(dir.path() / (std::string(name) + ".wav"), 44100, 2, 441);
    sdl::AudioOptions o;
    o.openDevice = false;
    sdl::AudioDevice audio(dir.path(), o);
    audio.decodeFirst({"d", "absent", "b"});
    ASSERT_TRUE(audio.preloadNext());
    EXPECT_TRUE(audio.decoded("d"));
    for (const char* other : {"a", "b", "c", "e"}) EXPECT_FALSE(audio.decoded(other)) << other;
    // The missing name still uses up a call, and that call must return true, or a caller looping
    // on the result would stop before "b".
    ASSERT_TRUE(audio.preloadNext());  // "absent": no file, so no asset
    ASSERT_TRUE(audio.preloadNext());
    EXPECT_TRUE(audio.decoded("b"));
    for (const char* other : {"a", "c", "e"}) EXPECT_FALSE(audio.decoded(other)) << other;
    while (audio.preloadNext()) {
    }
    for (const char* name : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(audio.decoded(name)) << name;
    EXPECT_FALSE(audio.decoded("absent"));
}

TEST(AudioDevice, AReloadReadsTheFilesAgainAndPlayingSoundsPlayOn) {
    sdltest::TempDir dir;
    writeWav(dir.path() / "chime.wav", 44100, 2, 5 * 44100);  // long enough to play all through the test
    sdl::AudioOptions o;
    o.openDevice = false;
    sdl::AudioDevice audio(dir.path(), o);
    const auto ch = audio.play("chime", 0, 1);
    ASSERT_NE(ch, rt::kNoChannel);
    // Asked before the file exists, so that a remembered "no such sound" would show after the
    // reload.
    EXPECT_FALSE(audio.hasAsset("bell"));

    writeWav(dir.path() / "chime.wav", 44100, 2, 4410);
    writeWav(dir.path() / "bell.wav", 44100, 2, 4410);
    EXPECT_NEAR(audio.lengthMs("chime"), 5000, 1e-9) << "kept until a reload";
    audio.reload();
    EXPECT_NEAR(audio.lengthMs("chime"), 100, 1e-9);
    EXPECT_TRUE(audio.hasAsset("bell"));
    // The channel started on the old five-second sound, which must outlive the replacement of its
    // asset.
    EXPECT_EQ(audio.playingCount(), 1);
    while (audio.preloadNext()) {
    }

    // Paused, a channel holds where it is however long the pause.
    audio.setPaused(true);
    // Read after pausing, so the later comparison can be exact; a position read before it could
    // already have moved on.
    const double at = audio.positionMs(ch);
    SDL_Delay(30);
    EXPECT_EQ(audio.positionMs(ch), at);
    audio.setPaused(false);
    SDL_Delay(30);
    // No device is open, so the position has to advance with elapsed time rather than with samples
    // handed to hardware.
    EXPECT_GT(audio.positionMs(ch), at);
}

}  // namespace
