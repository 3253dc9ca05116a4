#pragma once
// Small signal-processing kit for the placeholder sounds: a seeded random
// source, biquad filters, band-limited oscillators and envelope shapes.
// Everything is plain double arithmetic so that one catalogue always gives the
// same samples.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace soundgen {

using Buffer = std::vector<double>;

constexpr double kPi = 3.14159265358979323846;

std::uint32_t fnv1a(std::string_view text);

// std::mt19937 is exactly defined; the std distributions are not, so the
// conversion to [0, 1) is done here.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : gen_(seed) {}
    double uniform() { return static_cast<double>(gen_() >> 8) * (1.0 / 16777216.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    std::mt19937 gen_;
};

// RBJ cookbook biquad, transposed direct form II.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    void set(Kind kind, double freq, double q, double sampleRate);
    double process(double x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Band-limited sawtooth (polyBLEP); phase in cycles, increment = f / sampleRate.
double polyBlepSaw(double phase, double increment);

enum class Wave { Sine, Triangle, Square };
Wave waveFromName(std::string_view name);
// One sample of a soft waveform at `phase` (cycles); Square is the first three
// odd harmonics only, so it never aliases or buzzes.
double waveSample(Wave wave, double phase);

// Attack then exponential decay (decayMs 0: hold), with a cosine release in
// the last releaseMs of the span; t and span in seconds.
double hitEnvelope(double t, double span, double attackMs, double decayMs, double releaseMs);

// The same shape as hitEnvelope, stepped sample by sample for the hot loops.
class Envelope {
public:
    Envelope(std::size_t length, int sampleRate, double attackMs, double decayMs, double releaseMs);
    double next();

private:
    std::size_t i_ = 0, length_, attack_, release_;
    double level_ = 1.0, decayMul_ = 1.0;
};

// Smooth 0..1 ramp (raised cosine) over [0, 1].
double smoothStep(double x);

// Interpolates a list of values spread evenly over [0, 1] with cosine easing.
double contour(const std::vector<double>& points, double x);

double semitones(double st);  // frequency ratio

}  // namespace soundgen
