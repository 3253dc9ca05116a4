#include "platform/sdl/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using sdl::Mixer;
using sdl::Pcm16;

// At 1000 frames per second one frame is one millisecond, which keeps the sums plain.
constexpr int kRate = 1000;

// Frame i of a ramp is i * step sixteen-bit units; level() is what the mix makes of
// that, so every expected value below is exact.
constexpr int kStep = 32;

float level(int units) { return float(units) / sdl::kPcm16Scale; }

std::shared_ptr<const Pcm16> ramp(std::size_t frames, int channels = 1, int step = kStep) {
    auto p = std::make_shared<Pcm16>();
    p->rate = kRate;
    p->channels = channels;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) p->samples.push_back(static_cast<std::int16_t>(int(i) * step));
    return p;
}

std::shared_ptr<const Pcm16> constant(std::size_t frames, float v) {
    auto p = std::make_shared<Pcm16>();
    p->rate = kRate;
    p->channels = 1;
    p->samples.assign(frames, sdl::quantize16(v));
    return p;
}

std::vector<float> mix(Mixer& m, std::size_t frames) {
    std::vector<float> out(frames * std::size_t(m.channels()), 99.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, PositionCountsFramesMixed) {
    Mixer m(kRate, 1);
    const auto ch = m.play(ramp(100), 0, 1);
    ASSERT_NE(ch, rt::kNoChannel);
    const auto out = mix(m, 30);
    EXPECT_DOUBLE_EQ(m.positionMs(ch), 30);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[29], level(29 * kStep));
    EXPECT_TRUE(m.isPlaying(ch));
    mix(m, 100);
    EXPECT_FALSE(m.isPlaying(ch));
    EXPECT_DOUBLE_EQ(m.positionMs(ch), 100);  // an ended channel stays at the end
}

// A track paused and resumed as focus comes and goes, at the rates devices
// open: the frames played in 15, 60 and 120 ticks at 30 per second, each leg
// resumed from the last position cut to whole ms, land on whole ms exactly.
TEST(Mixer, PositionsFromFramesPlayedAreExactAcrossResumes) {
    struct Leg {
        int ticks;
        int positionMs;
    };
    const Leg legs[] = {{15, 500}, {45, 2000}, {60, 4000}};
    for (const int rate : {22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        Mixer m(rate, 1);
        auto sound = std::make_shared<Pcm16>();
        sound->rate = rate;
        sound->channels = 1;
        sound->samples.assign(std::size_t(rate) * 10, 0);
        int from = 0;
        for (const Leg& leg : legs) {
            const auto ch = m.play(sound, from, 1);
            const std::size_t frames = std::size_t(rate) * std::size_t(leg.ticks) / 30;
            // In device buffers of 512 frames, as the callback asks for them.
            for (std::size_t done = 0; done < frames; done += 512) m.advance(std::min<std::size_t>(512, frames - done));
            from = static_cast<int>(std::floor(m.positionMs(ch)));
            EXPECT_EQ(from, leg.positionMs);
            m.stop(ch);
        }
    }
}

TEST(Mixer, LoopsStartTheFirstPassAtStartMsAndRepeatTheWholeSound) {
    Mixer m(kRate, 1);
    const auto ch = m.play(ramp(100), 40, 3);
    auto out = mix(m, 70);
    EXPECT_EQ(out[0], level(40 * kStep));   // first pass from 40 ms
    EXPECT_EQ(out[59], level(99 * kStep));  // its last frame
    EXPECT_EQ(out[60], 0.0f);               // the second pass from the start
    EXPECT_DOUBLE_EQ(m.positionMs(ch), 10);
    mix(m, 189);  // 60 + 100 + 99 frames in all
    EXPECT_TRUE(m.isPlaying(ch));
    EXPECT_DOUBLE_EQ(m.positionMs(ch), 99);
    out = mix(m, 5);
    EXPECT_FALSE(m.isPlaying(ch));
    EXPECT_EQ(out[1], 0.0f);  // silence after the last pass
}

TEST(Mixer, StartAtOrPastTheEnd) {
    Mixer m(kRate, 1);
    const auto once = m.play(ramp(100), 250, 1);
    EXPECT_FALSE(m.isPlaying(once));
    EXPECT_DOUBLE_EQ(m.positionMs(once), 100);
    const auto twice = m.play(ramp(100), 100, 2);  // nothing left of the first pass: one whole pass
    EXPECT_TRUE(m.isPlaying(twice));
    EXPECT_DOUBLE_EQ(m.positionMs(twice), 0);
    mix(m, 100);
    EXPECT_FALSE(m.isPlaying(twice));
}

TEST(Mixer, ThirtyTwoChannelsAtMost) {
    Mixer m(kRate, 1);
    std::vector<rt::ChannelId> ids;
    for (int i = 0; i < Mixer::kVoices; ++i) ids.push_back(m.play(ramp(100), 0, 1));
    for (auto id : ids) EXPECT_NE(id, rt::kNoChannel);
    EXPECT_EQ(m.play(ramp(100), 0, 1), rt::kNoChannel);

    mix(m, 25);
    m.stop(ids[5]);
    EXPECT_FALSE(m.isPlaying(ids[5]));
    const auto fresh = m.play(ramp(100), 0, 1);
    ASSERT_NE(fresh, rt::kNoChannel);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), fresh), 0);  // ids are never handed out twice
    EXPECT_DOUBLE_EQ(m.positionMs(ids[5]), 25);  // still known after its voice went to another
    EXPECT_DOUBLE_EQ(m.positionMs(fresh), 0);
    EXPECT_EQ(m.play(ramp(100), 0, 1), rt::kNoChannel);
}

TEST(Mixer, StopAllKeepsPositions) {
    Mixer m(kRate, 1);
    const auto a = m.play(ramp(100), 0, 1), b = m.play(ramp(100), 50, 1);
    mix(m, 10);
    m.stopAll();
    EXPECT_EQ(m.playingCount(), 0);
    EXPECT_DOUBLE_EQ(m.positionMs(a), 10);
    EXPECT_DOUBLE_EQ(m.positionMs(b), 60);
    const auto out = mix(m, 10);
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
}

TEST(Mixer, SumsAndClips) {
    Mixer m(kRate, 1);
    m.play(constant(10, 0.25f), 0, 1);
    m.play(constant(10, 0.5f), 0, 1);
    EXPECT_EQ(mix(m, 1)[0], 0.75f);
    m.play(constant(10, 0.75f), 0, 1);
    EXPECT_EQ(mix(m, 1)[0], 1.0f);

    Mixer low(kRate, 1);
    low.play(constant(10, -1.0f), 0, 1);  // the lowest sample is exactly -1
    EXPECT_EQ(mix(low, 1)[0], -1.0f);
    low.play(constant(10, -0.5f), 0, 1);
    EXPECT_EQ(mix(low, 1)[0], -1.0f);
}

TEST(Mixer, RefusesSoundsOfAnotherShape) {
    Mixer m(kRate, 2);
    EXPECT_EQ(m.play(nullptr, 0, 1), rt::kNoChannel);
    EXPECT_EQ(m.play(ramp(10, 3), 0, 1), rt::kNoChannel);  // three channels into a stereo mix
    auto other = std::make_shared<Pcm16>(*ramp(10, 2));
    other->rate = 44100;
    EXPECT_EQ(m.play(other, 0, 1), rt::kNoChannel);
    EXPECT_NE(m.play(ramp(10, 2), 0, 1), rt::kNoChannel);
}

TEST(Mixer, AMonoSoundPlaysOnEveryChannelAtItsOwnPace) {
    Mixer m(kRate, 2);
    const auto mono = m.play(ramp(100, 1), 10, 1);
    const auto stereo = m.play(ramp(100, 2, 10 * kStep), 0, 1);
    ASSERT_NE(mono, rt::kNoChannel);
    const auto out = mix(m, 20);
    ASSERT_EQ(out.size(), 40u);
    EXPECT_EQ(out[0], level(10 * kStep));  // left: the mono sound from 10 ms, the stereo one's first frame is 0
    EXPECT_EQ(out[1], level(10 * kStep));  // right: the same
    EXPECT_EQ(out[38], level(29 * kStep + 19 * 10 * kStep));
    EXPECT_EQ(out[39], level(29 * kStep + 19 * 10 * kStep));
    EXPECT_DOUBLE_EQ(m.positionMs(mono), 30);
    EXPECT_DOUBLE_EQ(m.positionMs(stereo), 20);
}

TEST(Mixer, SilentAdvanceMovesLikeMixing) {
    struct Case {
        std::size_t frames;
        double startMs;
        int loops;
        std::size_t steps[3];
    };
    const Case cases[] = {
        {100, 0, 1, {30, 30, 100}},
        {100, 40, 3, {70, 150, 100}},
        {3, 1, 1000, {1000, 1, 2000}},  // many passes of a tiny sound in one step
        {7, 0, 5, {34, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, loops " << c.loops);
        Mixer mixed(kRate, 1), moved(kRate, 1);
        const auto a = mixed.play(ramp(c.frames), c.startMs, c.loops);
        const auto b = moved.play(ramp(c.frames), c.startMs, c.loops);
        for (std::size_t n : c.steps) {
            mix(mixed, n);
            moved.advance(n);
            EXPECT_DOUBLE_EQ(moved.positionMs(b), mixed.positionMs(a));
            EXPECT_EQ(moved.isPlaying(b), mixed.isPlaying(a));
        }
    }
}


TEST(Mixer, EachKindIsMixedAtItsOwnGainAndAChangeGlidesOverOneBuffer) {
    Mixer m(kRate, 1);
    m.play(constant(1000, 0.5f), 0, 1, sdl::SoundKind::music);
    m.play(constant(1000, 0.25f), 0, 1, sdl::SoundKind::effect);
    m.setGains({0.5f, 1, 1, 1});  // music at half, from the first buffer on: a glide from 1
    auto out = mix(m, 100);
    EXPECT_NEAR(out[0], 0.5f + 0.25f, 0.01f);
    EXPECT_NEAR(out[50], 0.5f * 0.75f + 0.25f, 0.01f);
    EXPECT_NEAR(out[99], 0.25f + 0.25f, 0.01f);
    out = mix(m, 10);
    for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f + 0.25f) << "steady once the glide is over";
    // Each step of the glide is small: no click.
    m.setGains({0.5f, 1, 1, 0});
    out = mix(m, 100);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(std::abs(out[i] - out[i - 1]), 0.01f) << i;
    EXPECT_NEAR(out[99], 0.25f, 0.01f);
}

TEST(Mixer, ASilencedKindPlaysOnAndIsHeardAgainWhereItWouldHaveBeen) {
    Mixer m(kRate, 1);
    const auto ch = m.play(ramp(600), 0, 1, sdl::SoundKind::ambient);
    mix(m, 100);
    m.setGains({1, 0, 1, 1});
    mix(m, 100);  // the glide down
    const auto silent = mix(m, 200);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0; }));
    EXPECT_TRUE(m.isPlaying(ch));
    EXPECT_DOUBLE_EQ(m.positionMs(ch), 400);
    m.setGains({1, 1, 1, 1});
    mix(m, 100);  // the glide up, from 400 ms in
    EXPECT_EQ(mix(m, 1)[0], level(500 * kStep));
}

}  // namespace
