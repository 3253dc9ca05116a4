#pragma once
// Random numbers for book code. Every draw goes through RandomSource so a run can be
// replayed exactly: the headless runner seeds it, tests script it.
#include <cstdint>
#include <cstddef>
#include <random>
#include <vector>

namespace rt {

class RandomSource {
public:
    virtual ~RandomSource();
    // Uniform in [0, 1).
    virtual double next() = 0;
    // A whole number in 1..n: floor(next() * n) + 1, clamped so that a source returning
    // something out of range (1.0, negative, NaN) still yields a legal choice.
    // n < 1 is a caller bug: asserts in debug builds, returns 1 otherwise.
    int choose(int n);
};

// Reproducible on every platform: std::mt19937_64's output sequence is fixed by the
// standard, and the conversion to double is ours (the standard distributions are not
// specified bit for bit, so they differ between standard libraries).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    double next() override;

private:
    std::mt19937_64 engine_;
};

// Scripted values for tests: returns `values` in order, starting over after the last.
// The values are returned as given, unchecked, so tests can feed edge cases.
// An empty list always returns 0.0.
class SequenceRandom final : public RandomSource {
public:
    explicit SequenceRandom(std::vector<double> values);
    double next() override;

private:
    std::vector<double> values_;
    std::size_t index_ = 0;
};

}  // namespace rt
