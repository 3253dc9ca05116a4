#include "runtime/random.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace rt {

RandomSource::~RandomSource() = default;

int RandomSource::choose(int n) {
    assert(n >= 1 && "choose() needs at least one option");
    if (n < 1) return 1;
    // Stay in double until clamped: converting NaN or an out-of-range value to int is UB.
    const double k = std::floor(next() * n) + 1.0;
    if (!(k >= 1.0)) return 1;  // also catches NaN
    if (k > n) return n;
    return static_cast<int>(k);
}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

double SeededRandom::next() {
    // The top 53 bits fill a double's mantissa exactly: every result is a multiple of
    // 2^-53 in [0, 1), and 1.0 itself can never come out.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

SequenceRandom::SequenceRandom(std::vector<double> values) : values_(std::move(values)) {}

double SequenceRandom::next() {
    if (values_.empty()) return 0.0;
    const double v = values_[index_];
    index_ = (index_ + 1) % values_.size();
    return v;
}

}  // namespace rt
