#pragma once
// A sound converted to another rate by libsamplerate's band-limited sinc
// converter. Linear interpolation, cheap as it is, folds images of every tone
// back into the band on the 48 kHz devices most desktops open, 6 to 40 dB under
// the tone; this keeps them more than 85 dB under it.
//
// The conversion runs a piece at a time, so that a long sound can be converted
// in the time between frames without holding a frame up. The result has
// round(frames * rate / old rate) frames and keeps the original's timing: the
// tone at a time t of the original is at t in the result.
#include <cstddef>

#include "platform/sdl/pcm.h"

typedef struct SRC_STATE_tag SRC_STATE;

namespace sdl {

class Resampler {
public:
    // A rate that is not positive, or the sound's own, converts nothing.
    Resampler(Pcm in, int rate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts up to `frames` more frames of the result; true once it is whole.
    bool step(std::size_t frames);
    bool done() const { return produced_ >= out_.frames() || ended_; }
    // The result, converting what is left first.
    Pcm finish();

private:
    Pcm in_;
    Pcm out_;  // sized to the result from the start, silent where not yet converted
    std::size_t consumed_ = 0;  // frames of in_
    std::size_t produced_ = 0;  // frames of out_
    bool ended_ = false;        // the converter had no more to give (or failed): the rest stays silent
    SRC_STATE* state_ = nullptr;
};

// The whole conversion at once.
Pcm resample(Pcm in, int rate);

}  // namespace sdl
