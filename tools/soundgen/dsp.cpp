/*
 * Supplies the numeric parts that sounds are built from: a text hash, filter coefficients,
 * oscillators, envelopes and value curves. The free functions keep no state, so callers of the
 * oscillators advance and wrap the phase themselves. Biquad and Envelope do carry state from
 * sample to sample and need one object per stream, called once per sample in order. smoothStep is
 * the ramp under both envelopes and contour.
 */
#include "tools/soundgen/dsp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Replaces the coefficients but leaves z1_ and z2_ alone, so a running filter can be retuned
// without losing its history. q must not be 0.
void Biquad::set(Kind kind, double freq, double q, double sampleRate) {
    freq = std::clamp(freq, 10.0, sampleRate * 0.45);
    const double w = 2.0 * kPi * freq / sampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case Kind::Lowpass:
            b0_ = (1.0 - cw) / 2.0;
            b1_ = 1.0 - cw;
            b2_ = b0_;
            break;
        case Kind::Highpass:
            b0_ = (1.0 + cw) / 2.0;
            b1_ = -(1.0 + cw);
            b2_ = b0_;
            break;
        case Kind::Bandpass:  // 0 dB peak gain
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    // Scaling by a0 here lets process do without that sixth coefficient.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

// Bends the one sample on either side of the wrap so that both meet at 0: at phase 0 the raw -1 is
// raised by 1, and just below phase 1 the raw +1 is lowered by 1.
double polyBlepSaw(double phase, double increment) {
    double value = 2.0 * phase - 1.0;
    if (phase < increment) {
        const double t = phase / increment;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        value -= t * t + t + t + 1.0;
    }
    return value;
}

Wave waveFromName(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    throw std::runtime_error("unknown wave \"" + std::string(name) + "\"");
}

double waveSample(Wave wave, double phase) {
    const double s = std::sin(2.0 * kPi * phase);
    if (wave == Wave::Sine) return s;
    // sin 3p and sin 5p from sin p, to spare two sine calls per sample
    const double s2 = s * s;
    const double s3 = s * (3.0 - 4.0 * s2);
    const double s5 = s * (5.0 - 20.0 * s2 + 16.0 * s2 * s2);
    if (wave == Wave::Triangle) return 0.81 * (s - s3 / 9.0 + s5 / 25.0);  // soft, no aliasing
    return 0.8 * (s + s3 / 3.0 + s5 / 5.0);
}

double hitEnvelope(double t, double span, double attackMs, double decayMs, double releaseMs) {
    if (t < 0.0 || t >= span) return 0.0;
    const double attack = attackMs / 1000.0;
    double env = t < attack ? smoothStep(t / attack) : 1.0;
    if (decayMs > 0.0 && t >= attack) env *= std::exp(-(t - attack) / (decayMs / 1000.0));
    // At most half the span, so a 20 ms hit with a 50 ms release fades over its last 10 ms.
    const double release = std::min(releaseMs / 1000.0, span * 0.5);
    if (release > 0.0 && t > span - release) env *= smoothStep((span - t) / release);
    return env;
}

Envelope::Envelope(std::size_t length, int sampleRate, double attackMs, double decayMs, double releaseMs)
    : length_(length),
      attack_(static_cast<std::size_t>(attackMs * sampleRate / 1000.0)),
      release_(std::min(static_cast<std::size_t>(releaseMs * sampleRate / 1000.0), length / 2)) {
    // Per-sample factor that brings the level to 1/e, about 0.37, after decayMs. With decayMs 0 it
    // stays 1 and the level holds.
    if (decayMs > 0.0) decayMul_ = std::exp(-1000.0 / (decayMs * sampleRate));
}

double Envelope::next() {
    if (i_ >= length_) return 0.0;
    double env = i_ < attack_ ? smoothStep(static_cast<double>(i_) / attack_) : 1.0;
    // The decay starts once the attack is over, so a long attack does not eat into it.
    if (i_ >= attack_) {
        env *= level_;
        level_ *= decayMul_;
    }
    const std::size_t left = length_ - i_;
    if (left < release_) env *= smoothStep(static_cast<double>(left) / release_);
    ++i_;
    return env;
}

double smoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

double contour(const std::vector<double>& points, double x) {
    if (points.empty()) return 1.0;
    if (points.size() == 1) return points.front();
    const double pos = std::clamp(x, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // At x = 1 pos is the last index; the cap keeps i + 1 inside the list and f becomes 1. For {1,
    // 3, 2} and x = 0.75, pos is 1.5, i is 1, f is 0.5 and the result 2.5.
    const auto i = std::min(static_cast<std::size_t>(pos), points.size() - 2);
    const double f = smoothStep(pos - static_cast<double>(i));
    return points[i] + (points[i + 1] - points[i]) * f;
}

double semitones(double st) { return std::pow(2.0, st / 12.0); }

}  // namespace soundgen
