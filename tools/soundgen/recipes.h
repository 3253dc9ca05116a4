#pragma once
// The synthesis recipes and the shared building blocks they are made of.
#include <cstddef>

#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/dsp.h"
#include "tools/soundgen/params.h"

namespace soundgen {

struct Context {
    int sampleRate = 0;
    std::size_t frames = 0;      // frames to render (a loop renders its crossfade tail too)
    std::size_t loopFrames = 0;  // the sound's own length; periodic content repeats over it
    bool loop = false;
    Rng* rng = nullptr;
    double seconds(std::size_t n) const { return static_cast<double>(n) / sampleRate; }
    std::size_t frame(double s) const { return static_cast<std::size_t>(s * sampleRate + 0.5); }
};

// A single pitched note: glide, vibrato, optional bell partials and click.
struct ToneShape {
    double f = 440, fEnd = 440;
    Wave wave = Wave::Sine;
    double attackMs = 4, decayMs = 0, releaseMs = 15;
    double vibratoHz = 0, vibratoSt = 0;
    double bell = 0, click = 0;
};
void addTone(Buffer& out, std::size_t start, std::size_t length, const ToneShape& def, const Context& ctx,
             double gain);

// A burst of filtered noise with an optional low thump and crackle.
struct NoiseShape {
    double lpHz = 4000, lpEndHz = 4000, hpHz = 40, q = 0.707;
    double attackMs = 10, decayMs = 0, releaseMs = 50;
    double amHz = 0, amDepth = 0;
    double thumpF = 0, thumpMix = 0;
    double crackle = 0;
};
void addNoise(Buffer& out, std::size_t start, std::size_t length, const NoiseShape& def, const Context& ctx,
              double gain);

// A plucked pentatonic line over the whole buffer, ending on the root.
struct WalkShape {
    double rootHz = 262, tempoBpm = 110, decayMs = 300, density = 0.7;
    bool minor = false;
    Wave wave = Wave::Triangle;
};
void addNoteWalk(Buffer& out, const WalkShape& def, const Context& ctx, double gain);

Buffer renderTone(const Params& p, const Context& ctx);
Buffer renderNoise(const Params& p, const Context& ctx);
Buffer renderAction(const Params& p, const Context& ctx);
Buffer renderMeow(const Params& p, const Context& ctx);
Buffer renderPurr(const Params& p, const Context& ctx);
Buffer renderSnore(const Params& p, const Context& ctx);
Buffer renderMelody(const Params& p, const Context& ctx);
Buffer renderAmbient(const Params& p, const Context& ctx);

// The finished sound of one entry: exactly frameCount() samples in [-1, 1],
// levelled for its kind, seamless when the entry loops.
Buffer renderEntry(const Entry& entry, int sampleRate);

struct Levels {
    double peakDb = 0;  // dBFS
    double rmsDb = 0;   // dBFS, over the parts within 20 dB of the loudest 50 ms
};
Levels measure(const Buffer& samples, int sampleRate);

}  // namespace soundgen
