/*
 * Converts a sound to another rate in pieces, with a libsamplerate state kept between calls. The
 * constructor sizes the result, step advances consumed_ and produced_ through the two buffers, and
 * finish steps until done() and moves the result out, so it comes last.
 */
#include "platform/sdl/resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sdl {

Resampler::Resampler(Pcm in, int rate) : in_(std::move(in)) {
    out_.channels = in_.channels;
    if (rate <= 0 || in_.rate <= 0 || rate == in_.rate || in_.channels <= 0) {
        // With produced_ at the full length done() holds at once, so step never reaches the null
        // state_.
        out_ = std::move(in_);
        if (rate > 0) out_.rate = rate;
        produced_ = out_.frames();
        return;
    }
    out_.rate = rate;
    // For example, 22050 frames at 44100 Hz become 24000 at 48000 Hz.
    const auto frames = static_cast<std::size_t>(std::llround(double(in_.frames()) * rate / in_.rate));
    out_.samples.assign(frames * std::size_t(in_.channels), 0.0f);
    int error = 0;
    // The fastest of the sinc converters is still far below what 16-bit
    // samples can tell apart.
    state_ = src_new(SRC_SINC_FASTEST, in_.channels, &error);
    if (!state_) ended_ = true;
}

Resampler::~Resampler() {
    if (state_) src_delete(state_);
}

bool Resampler::step(std::size_t frames) {
    if (done()) return true;
    constexpr auto kMost = std::size_t(std::numeric_limits<long>::max());
    const std::size_t ch = std::size_t(in_.channels);
    SRC_DATA d{};
    d.data_in = in_.samples.data() + consumed_ * ch;
    d.input_frames = static_cast<long>(std::min(in_.frames() - consumed_, kMost));
    d.data_out = out_.samples.data() + produced_ * ch;
    d.output_frames = static_cast<long>(std::min({frames, out_.frames() - produced_, kMost}));
    d.src_ratio = double(out_.rate) / in_.rate;
    d.end_of_input = 1;  // all of the rest is handed over each time
    if (src_process(state_, &d) != 0) {
        ended_ = true;
        return true;
    }
    consumed_ += std::size_t(d.input_frames_used);
    produced_ += std::size_t(d.output_frames_gen);
    // No output despite room for it means the converter is drained; without this, finish could
    // loop forever.
    if (d.output_frames_gen == 0 && d.output_frames > 0) ended_ = true;
    return done();
}

Pcm Resampler::finish() {
    while (!step(std::size_t(1) << 16)) {
    }
    return std::move(out_);
}

Pcm resample(Pcm in, int rate) { return Resampler(std::move(in), rate).finish(); }

}  // namespace sdl
