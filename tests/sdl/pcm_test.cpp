#include "platform/sdl/pcm.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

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

void writeWav(const std::filesystem::path& file, int rate, int channels, std::size_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    const Pcm p = tone(rate, channels, frames);
    sf_writef_float(f, p.samples.data(), sf_count_t(frames));
    sf_close(f);
}

TEST(Resample, LengthFollowsTheRate) {
    struct Case {
        int from, to;
        std::size_t frames, expected;
    };
    const Case cases[] = {
        {22050, 44100, 22050, 44100}, {48000, 44100, 24000, 22050}, {44100, 44100, 1234, 1234},
        {8000, 48000, 1, 6},          {44100, 22050, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Pcm out = sdl::resampleLinear(tone(c.from, 2, c.frames), c.to);
        EXPECT_EQ(out.rate, c.to);
        EXPECT_EQ(out.channels, 2);
        EXPECT_EQ(out.frames(), c.expected);
    }
}

TEST(Resample, InterpolatesBetweenNeighbours) {
    Pcm in;
    in.rate = 1000;
    in.channels = 1;
    in.samples = {0.0f, 1.0f, 0.0f};
    const Pcm out = sdl::resampleLinear(in, 2000);
    ASSERT_EQ(out.frames(), 6u);
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out.samples[i], expected[i]) << i;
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
    six.samples = {1, 0, 1, 0, 1, 0};
    EXPECT_EQ(sdl::remixChannels(six, 2).samples, (std::vector<float>{1.0f, 0.0f}));
}

TEST(DecodeSoundFile, ConvertsToTheDeviceShape) {
    sdltest::TempDir dir;
    writeWav(dir.path() / "chime.wav", 22050, 1, 11025);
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

TEST(DecodeSoundFile, BadFilesAreNoSound) {
    sdltest::TempDir dir;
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
    EXPECT_FALSE(audio.hasAsset("../" + dir.path().filename().string() + "/chime"));
    EXPECT_EQ(audio.play("broken", 0, 1), rt::kNoChannel);
    const auto ch = audio.play("chime", 0, 3);
    EXPECT_NE(ch, rt::kNoChannel);
    audio.stop(ch);
    EXPECT_FALSE(audio.isPlaying(ch));
    EXPECT_EQ(audio.preloadAll(), 1);
}

}  // namespace
