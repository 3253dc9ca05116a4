// One-shot effects: tones, noise bursts and the timed events of a try.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/recipes.h"

namespace soundgen {

// Mixes one tone into out by adding, so overlapping sounds sum. Per sample it moves the pitch,
// advances the phase, adds the optional bell and click, and applies the envelope last to all of
// them.
void addTone(Buffer& out, std::size_t start, std::size_t length, const ToneShape& s, const Context& ctx,
             double gain) {
    static constexpr double kBellRatio[] = {2.76, 5.40, 8.93};
    static constexpr double kBellAmp[] = {0.5, 0.25, 0.12};
    // Cuts the tone at the end of the buffer, and to nothing if it starts beyond it. Envelope and
    // glide are set up from the cut length, so the release and the final pitch still fall inside
    // the buffer.
    length = std::min(length, out.size() > start ? out.size() - start : 0);
    Envelope env(length, ctx.sampleRate, s.attackMs, s.decayMs, s.releaseMs);
    const double nyquist = 0.45 * ctx.sampleRate;
    // A constant ratio per sample, so the pitch moves evenly in musical steps: from 200 to 400 Hz
    // it passes 283 Hz halfway. The max avoids dividing by a length of 0.
    const double glide = std::pow(s.fEnd / s.f, 1.0 / static_cast<double>(std::max<std::size_t>(1, length)));
    double base = s.f, phase = 0.0;
    double bellPhase[3] = {0.0, 0.0, 0.0};
    double hp = 0.0, prevNoise = 0.0;
    for (std::size_t i = 0; i < length; ++i, base *= glide) {
        const double t = ctx.seconds(i);
        double f = base;
        // Swings up and down by vibratoSt semitones; 1.5 means factors between about 0.917 and
        // 1.091.
        if (s.vibratoSt > 0.0) f *= semitones(s.vibratoSt * std::sin(2.0 * kPi * s.vibratoHz * t));
        // Summing the steps, instead of multiplying frequency by time, keeps the wave continuous
        // while glide and vibrato change f.
        phase += f / ctx.sampleRate;
        phase -= std::floor(phase);
        double v = waveSample(s.wave, phase);
        if (s.bell > 0.0) {
            for (int k = 0; k < 3; ++k) {
                bellPhase[k] += f * kBellRatio[k] / ctx.sampleRate;
                bellPhase[k] -= std::floor(bellPhase[k]);
                // Leaves out partials too high for the sample rate. At 48000 Hz the limit is 21600
                // Hz, so a 3000 Hz tone keeps its partial at 16200 and loses the one at 26790. The
                // phase above advances regardless, so a partial that comes back in a falling glide
                // is in step.
                if (f * kBellRatio[k] < nyquist)
                    v += s.bell * kBellAmp[k] * std::exp(-t * (8.0 + 10.0 * k)) * std::sin(2.0 * kPi * bellPhase[k]);
            }
        }
        if (s.click > 0.0 && t < 0.006) {  // a short bright tick at the onset
            // The generator is shared through ctx, so adding a click to one tone changes the
            // random values that later sounds draw.
            const double n = ctx.rng->bipolar();
            // A one-pole highpass on the noise; it needs the previous output and the previous
            // input, hence the two variables kept outside the loop.
            hp = 0.5 * (hp + n - prevNoise);
            prevNoise = n;
            v += s.click * 2.0 * hp * (1.0 - t / 0.006);
        }
        out[start + i] += gain * env.next() * v;
    }
}

// Mixes one burst of noise into out: white noise passes a fixed highpass and a sweeping lowpass,
// then amplitude modulation and the envelope, and is finally blended with an optional low sine.
void addNoise(Buffer& out, std::size_t start, std::size_t length, const NoiseShape& s, const Context& ctx,
              double gain) {
    Biquad hp, lp;
    hp.set(Biquad::Kind::Highpass, s.hpHz, 0.707, ctx.sampleRate);
    length = std::min(length, out.size() > start ? out.size() - start : 0);
    const double span = ctx.seconds(length);
    Envelope env(length, ctx.sampleRate, s.attackMs, s.decayMs, s.releaseMs);
    // The thump has its own quick attack and decay, so it stays a knock even when the noise swells
    // slowly.
    Envelope thumpEnv(length, ctx.sampleRate, 2, 70, s.releaseMs);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = ctx.seconds(i);
        // The cutoff moves by equal ratios, from 4000 to 1000 Hz through 2000 at the midpoint.
        // Retuning costs several maths calls, so it is done every 32 samples; i = 0 is among them,
        // so the filter is set before its first use.
        if (i % 32 == 0) lp.set(Biquad::Kind::Lowpass, s.lpHz * std::pow(s.lpEndHz / s.lpHz, t / span), s.q,
                                ctx.sampleRate);
        double x = ctx.rng->bipolar();
        // The chance per sample is crackle / sampleRate, which makes crackle the average number of
        // spikes per second. They go in ahead of the filters and are coloured like the rest.
        if (s.crackle > 0.0 && ctx.rng->uniform() < s.crackle / ctx.sampleRate) x += 3.0 * ctx.rng->bipolar();
        double v = lp.process(hp.process(x));
        // The gain moves between 1 - amDepth and 1, starting at the low end; a depth of 0.6 gives
        // 0.4 to 1.
        if (s.amDepth > 0.0) v *= 1.0 - s.amDepth * (0.5 + 0.5 * std::cos(2.0 * kPi * s.amHz * t));
        v *= env.next();
        if (s.thumpMix > 0.0 && s.thumpF > 0.0) {
            // The pitch falls to 60 % over the first 80 ms and then stays: 95 Hz ends at 57 Hz.
            thumpPhase += s.thumpF * (1.0 - 0.4 * std::min(t / 0.08, 1.0)) / ctx.sampleRate;
            v = v * (1.0 - s.thumpMix) +
                s.thumpMix * std::sin(2.0 * kPi * thumpPhase) * thumpEnv.next();
        }
        out[start + i] += gain * v;
    }
}

Buffer renderTone(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    ToneShape s;
    s.f = p.num("f", 440);
    s.fEnd = p.num("f_end", s.f);
    s.wave = waveFromName(p.text("wave", "sine"));
    s.attackMs = p.num("attack_ms", 4);
    s.decayMs = p.num("decay_ms", 0);
    s.releaseMs = p.num("release_ms", 15);
    s.vibratoHz = p.num("vibrato_hz", 0);
    s.vibratoSt = p.num("vibrato_st", 0);
    s.bell = p.num("bell", 0);
    s.click = p.num("click", 0);
    const int hits = static_cast<int>(p.num("hits", 1));
    // Without interval_ms the hits share the length evenly: 48000 frames and 4 hits put them 12000
    // apart. At least 1 frame, so that successive hits always move forward.
    const auto interval = std::max<std::size_t>(1, p.has("interval_ms") ? ctx.frame(p.num("interval_ms", 0) / 1000.0)
                                                                        : ctx.frames / hits);
    const double altF = p.num("alt_f", 0);
    double g = 1.0;
    // Each hit is scaled from the one before; a hit_gain of 0.5 gives 1, 0.5, 0.25.
    for (int h = 0; h < hits; ++h, g *= p.num("hit_gain", 1)) {
        const std::size_t at = h * interval;
        if (at >= ctx.frames) break;
        ToneShape hit = s;
        // Every second hit takes alt_f as a steady pitch; setting fEnd as well drops the glide of
        // the main tone.
        if (altF > 0.0 && h % 2 == 1) hit.fEnd = hit.f = altF;
        // A hit is no longer than the interval, so it has released before the next begins.
        addTone(out, at, std::min(interval, ctx.frames - at), hit, ctx, g);
    }
    return out;
}

Buffer renderNoise(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    NoiseShape s;
    s.lpHz = p.num("lp_hz", 4000);
    s.lpEndHz = p.num("lp_end_hz", s.lpHz);
    s.hpHz = p.num("hp_hz", 40);
    s.q = p.num("resonance", 0.707);
    s.attackMs = p.num("attack_ms", 10);
    s.decayMs = p.num("decay_ms", 0);
    s.releaseMs = p.num("release_ms", 50);
    s.amHz = p.num("am_hz", 0);
    s.amDepth = p.num("am_depth", 0);
    s.thumpF = p.num("thump_f", 0);
    s.thumpMix = p.num("thump_mix", 0);
    s.crackle = p.num("crackle", 0);
    const int bursts = static_cast<int>(p.num("bursts", 1));
    const std::size_t interval = ctx.frames / bursts;
    // Unlike the hits of renderTone, a burst may outlast the interval; the overlap simply adds up.
    const std::size_t burst = p.has("burst_ms") ? ctx.frame(p.num("burst_ms", 0) / 1000.0) : interval;
    const double jitter = p.num("jitter", 0), spread = p.num("spread", 0);
    for (int b = 0; b < bursts; ++b) {
        // Moves a burst by up to half of jitter times the interval either way: 0.4 of 10000 frames
        // is at most 2000. The value is drawn even when jitter is 0.
        const double shift = jitter * 0.5 * ctx.rng->bipolar() * static_cast<double>(interval);
        // The first burst can be shifted before the start; the max must act before the cast, since
        // a negative double has no valid unsigned value.
        const auto at = static_cast<std::size_t>(std::max(0.0, static_cast<double>(b * interval) + shift));
        if (at >= ctx.frames) continue;
        // The gain lies between 1 - spread and 1. It is drawn before the burst's own noise, as
        // arguments are evaluated before the call.
        addNoise(out, at, std::min(burst, ctx.frames - at), s, ctx, 1.0 - spread * ctx.rng->uniform());
    }
    return out;
}

namespace {

// The event kinds of a try; `pitch` > 1 for the kitten's lighter body.
void addEvent(Buffer& out, std::size_t at, const std::string& kind, double pitch, const Context& ctx) {
    // These helpers let the branches below give times in seconds. Fields left out of a shape keep
    // their declared defaults, and those named must follow the order of declaration. A kind that
    // matches no branch adds nothing.
    auto len = [&](double s) { return ctx.frame(s); };
    auto noise = [&](std::size_t when, double seconds, NoiseShape s, double g) {
        addNoise(out, when, len(seconds), s, ctx, g);
    };
    auto tone = [&](std::size_t when, double seconds, ToneShape s, double g) {
        addTone(out, when, len(seconds), s, ctx, g);
    };
    if (kind == "whoosh") {
        // Attack and release fill 340 of the 350 ms, so the sound swells and fades with hardly any
        // level part.
        noise(at, 0.35, {.lpHz = 700 * pitch, .lpEndHz = 3000 * pitch, .hpHz = 300, .q = 1.5, .attackMs = 200,
                         .releaseMs = 140}, 0.9);
    } else if (kind == "thud") {
        noise(at, 0.2, {.lpHz = 500, .lpEndHz = 250, .attackMs = 1, .decayMs = 50, .releaseMs = 40,
                        .thumpF = 95 * pitch, .thumpMix = 0.75}, 1.0);
    } else if (kind == "boing") {
        tone(at, 0.45, {.f = 200 * pitch, .fEnd = 330 * pitch, .wave = Wave::Triangle, .attackMs = 3,
                        .decayMs = 220, .releaseMs = 60, .vibratoHz = 11, .vibratoSt = 1.5}, 0.7);
    } else if (kind == "splash") {
        noise(at, 0.65, {.lpHz = 5000, .lpEndHz = 1400, .hpHz = 350, .attackMs = 4, .decayMs = 200,
                         .releaseMs = 150, .crackle = 250}, 1.0);
    } else if (kind == "creak") {
        // Divides by pitch where the other scaled events multiply, so a higher pitch value gives a
        // deeper creak: at 2 it runs from 75 to 92.5 Hz.
        tone(at, 0.55, {.f = 150 / pitch, .fEnd = 185 / pitch, .wave = Wave::Square, .attackMs = 80,
                        .releaseMs = 120, .vibratoHz = 13, .vibratoSt = 2.5}, 0.35);
    } else if (kind == "rustle") {
        noise(at, 0.5, {.lpHz = 6000, .lpEndHz = 4000, .hpHz = 1500, .attackMs = 60, .releaseMs = 160,
                        .amHz = 17, .amDepth = 0.6}, 0.8);
    } else if (kind == "patter" || kind == "scramble") {
        // Both are rows of the same footstep: 4 steps 0.12 s apart, or 8 steps 0.07 s apart that
        // follow each other without a gap. The alternating gains suggest left and right feet.
        const bool fast = kind == "scramble";
        const int steps = fast ? 8 : 4;
        for (int k = 0; k < steps; ++k)
            noise(at + len((fast ? 0.07 : 0.12) * k), 0.07,
                  {.lpHz = 1600 * pitch, .hpHz = 120, .attackMs = 1, .decayMs = 18, .releaseMs = 20,
                   .thumpF = 170 * pitch, .thumpMix = 0.35}, k % 2 ? 0.45 : 0.6);
        // Lies under the whole run, whose last step ends at 0.56 s.
        if (fast) noise(at, 0.6, {.lpHz = 5000, .hpHz = 1500, .attackMs = 40, .releaseMs = 150, .amHz = 21,
                                  .amDepth = 0.7}, 0.35);
    } else if (kind == "crash") {
        // Five knocks that grow weaker, from 1.0 to 0.52, while their thump rises from 80 to 180
        // Hz. The random delay stays below the 0.09 s spacing, so their order holds.
        for (int k = 0; k < 5; ++k)
            noise(at + len(0.09 * k + 0.03 * ctx.rng->uniform()), 0.22,
                  {.lpHz = 1400, .lpEndHz = 500, .attackMs = 1, .decayMs = 60, .releaseMs = 40,
                   .thumpF = 80.0 + 25.0 * k, .thumpMix = 0.6}, 1.0 - 0.12 * k);
        noise(at, 0.8, {.lpHz = 3000, .lpEndHz = 800, .hpHz = 200, .attackMs = 2, .decayMs = 250,
                        .releaseMs = 150}, 0.4);
    } else if (kind == "clank") {
        // The pitch barely moves; the metal comes from the bell partials, near 1435, 2808 and 4644
        // Hz.
        tone(at, 0.6, {.f = 520, .fEnd = 515, .attackMs = 1, .decayMs = 180, .releaseMs = 80, .bell = 0.9,
                       .click = 0.6}, 0.55);
    } else if (kind == "plop") {
        tone(at, 0.16, {.f = 280 * pitch, .fEnd = 900 * pitch, .attackMs = 2, .decayMs = 60, .releaseMs = 30}, 0.8);
    } else if (kind == "squeak") {
        tone(at, 0.2, {.f = 1300 * pitch, .fEnd = 1800 * pitch, .attackMs = 15, .releaseMs = 50, .vibratoHz = 18,
                       .vibratoSt = 0.8}, 0.35);
    } else if (kind == "woof") {
        // The dog's, whoever tries: a gruff voiced bark falling in pitch over a puff of breath.
        tone(at, 0.22, {.f = 310, .fEnd = 190, .wave = Wave::Square, .attackMs = 6, .decayMs = 110, .releaseMs = 40,
                        .vibratoHz = 30, .vibratoSt = 1.2}, 0.45);
        noise(at, 0.18, {.lpHz = 1400, .lpEndHz = 700, .hpHz = 150, .q = 2.0, .attackMs = 4, .decayMs = 70,
                         .releaseMs = 40, .thumpF = 120, .thumpMix = 0.3}, 0.6);
    } else if (kind == "slide") {
        noise(at, 0.7, {.lpHz = 900, .lpEndHz = 2200, .hpHz = 150, .attackMs = 120, .releaseMs = 200,
                        .amHz = 9, .amDepth = 0.25}, 0.7);
    }
}

}  // namespace

Buffer renderAction(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    // A smaller body sounds higher: size 0.5 gives pitch 2. The size must not be 0.
    const double pitch = 1.0 / p.num("size", 1.0);
    // A tune is laid down only for a positive root_hz; the events are then added over it.
    if (p.num("root_hz", 0) > 0.0) {
        WalkShape w{.rootHz = p.num("root_hz", 0), .tempoBpm = p.num("tempo_bpm", 120), .decayMs = 180,
                   .density = 0.6, .minor = p.text("scale", "major") == "minor", .wave = Wave::Triangle};
        addNoteWalk(out, w, ctx, p.num("tune_gain", 0.35));
    }
    for (const auto& [t, kind] : p.events("events")) {
        // Event times are fractions of the whole sound, not seconds: 0.5 of 96000 frames is frame
        // 48000.
        const auto at = static_cast<std::size_t>(t * static_cast<double>(ctx.frames));
        // Keeps a time of 1 on the last frame, which needs a buffer of at least one frame.
        addEvent(out, std::min(at, ctx.frames - 1), kind, pitch, ctx);
    }
    return out;
}

}  // namespace soundgen
