#include "platform/sdl/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using sdl::Pcm;

Pcm sine(int rate, double hz, std::size_t frames, int channels = 1) {
    Pcm p;
    p.rate = rate;
    p.channels = channels;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            p.samples.push_back(float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
    return p;
}

// The share of a mono sound's energy that lies at `fromHz` and above, in dB,
// over a window of its middle (Blackman-Harris: its side lobes lie below what
// is measured here, so the tone itself does not leak into the band).
double energyAboveDb(const Pcm& p, double fromHz) {
    constexpr std::size_t kN = 4096;
    const std::size_t off = (p.frames() - kN) / 2;
    std::vector<double> x(kN);
    double total = 0;
    for (std::size_t i = 0; i < kN; ++i) {
        const double a = 2 * std::numbers::pi * double(i) / double(kN - 1);
        const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
        x[i] = p.samples[off + i] * w;
        total += x[i] * x[i];
    }
    double band = 0;
    for (auto k = static_cast<std::size_t>(std::ceil(fromHz * kN / p.rate)); k < kN / 2; ++k) {
        // One bin of the transform, the twiddle turned by multiplication.
        const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi * double(k) / kN);
        std::complex<double> at = 1, sum = 0;
        for (std::size_t i = 0; i < kN; ++i, at *= turn) sum += x[i] * at;
        band += 2 * std::norm(sum) / kN;
    }
    return 10 * std::log10(band / total);
}

double rms(const Pcm& p) {
    double s = 0;
    for (float v : p.samples) s += double(v) * v;
    return std::sqrt(s / double(p.samples.size()));
}

// Above the band a source can hold there is nothing of its tone, only what the
// conversion made: linear interpolation leaves images there 6 to 40 dB down;
// the converter keeps them under -85 dB (-93 to -120 as measured).
TEST(Resampler, ATonesImagesStayBelowTheFloorAboveTheBand) {
    constexpr double kFloorDb = -85;
    struct Case {
        int from, to;
        double toneHz, bandHz;  // the band starts above what the tone (and the source) can hold
    };
    const Case cases[] = {
        {44100, 48000, 15000, 20000}, {44100, 48000, 19000, 20000}, {44100, 48000, 1000, 20000},
        {22050, 48000, 9000, 12000},  {22050, 44100, 9000, 12000},  // the book's own sounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toneHz << " Hz, " << c.from << " -> " << c.to);
        const Pcm out = sdl::resample(sine(c.from, c.toneHz, std::size_t(c.from) / 4), c.to);
        EXPECT_LT(energyAboveDb(out, c.bandHz), kFloorDb);
    }
}

TEST(Resampler, TheToneKeepsItsLevelAndItsTiming) {
    for (const double hz : {440.0, 5000.0, 15000.0}) {
        SCOPED_TRACE(hz);
        const Pcm in = sine(44100, hz, 11025);
        const Pcm out = sdl::resample(in, 48000);
        EXPECT_NEAR(20 * std::log10(rms(out) / rms(in)), 0, 0.1);
        // Frame i of the result is the tone at i / 48000 s, away from the ends.
        double worst = 0;
        for (std::size_t i = 1000; i + 1000 < out.frames(); ++i)
            worst = std::max(worst, std::abs(out.samples[i] - 0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / 48000)));
        EXPECT_LT(worst, 1e-3);
    }
}

TEST(Resampler, LengthFollowsTheRate) {
    struct Case {
        int from, to;
        std::size_t frames, expected;
    };
    const Case cases[] = {
        {22050, 44100, 22050, 44100}, {48000, 44100, 24000, 22050}, {44100, 44100, 1234, 1234},
        {8000, 48000, 1, 6},          {44100, 22050, 0, 0},         {22050, 48000, 100, 218},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Pcm out = sdl::resample(sine(c.from, 440, c.frames, 2), c.to);
        EXPECT_EQ(out.rate, c.to);
        EXPECT_EQ(out.channels, 2);
        EXPECT_EQ(out.frames(), c.expected);
    }
}

TEST(Resampler, PiecesOfAnySizeMakeTheSameSound) {
    const Pcm in = sine(22050, 3000, 5000, 2);
    const Pcm whole = sdl::resample(in, 48000);
    for (const std::size_t piece : {std::size_t(1), std::size_t(333), std::size_t(4096)}) {
        SCOPED_TRACE(piece);
        sdl::Resampler r(in, 48000);
        int steps = 0;
        while (!r.step(piece)) ++steps;
        EXPECT_GE(steps, int(whole.frames() / piece) - 1);
        EXPECT_EQ(r.finish().samples, whole.samples);
    }
}

}  // namespace
