// Voices: meows, trills, yawns and whispers (a glottal source through two
// moving formants), purrs and the dog's snoring.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

struct Formants {
    double f1, f2;
};

// Cat-sized vowel formants for an adult; `size` scales them for the kitten.
Formants vowel(char v) {
    // A letter with no case of its own takes the 'u' pair, so an unknown vowel still sounds
    // instead of failing.
    switch (v) {
        case 'i': return {650, 2700};
        case 'e': return {750, 2200};
        case 'a': return {1000, 1700};
        case 'o': return {750, 1200};
        default: return {500, 950};  // 'u'
    }
}

}  // namespace

// A saw and highpassed noise form one source for two parallel bandpasses; their sum is lowpassed,
// then shaped by the envelope and the optional roll. Pitch and vowels are contours over the whole
// render, with x running from 0 towards 1.
Buffer renderMeow(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    const double f0 = p.num("f0", 400);
    const auto pitch = p.list("pitch", {1.0, 1.3, 1.15, 0.8});
    const std::string vowels = p.text("vowels", "iau");
    // Size moves the formants and leaves the pitch alone: 0.8 gives a scale of 1.25, which takes
    // 'a' from 1000 and 1700 Hz to 1250 and 2125.
    const double scale = 1.0 / p.num("size", 1.0);
    std::vector<double> f1, f2;
    for (char v : vowels) {
        f1.push_back(vowel(v).f1 * scale);
        f2.push_back(vowel(v).f2 * scale);
    }
    const double breath = p.num("breath", 0.15), voiced = p.num("voiced", 1.0);
    const double vibHz = p.num("vibrato_hz", 5.0), vibSt = p.num("vibrato_st", 0.25);
    // Without a rate the default depth is 0 and the roll is skipped; a rate alone brings a depth
    // of 0.8, a gain swinging between 0.2 and 1.
    const double rollHz = p.num("roll_hz", 0), rollDepth = p.num("roll_depth", rollHz > 0 ? 0.8 : 0.0);
    const double attack = p.num("attack_ms", 40), release = p.num("release_ms", 150);
    const double span = ctx.seconds(ctx.frames);
    Biquad bp1, bp2, air, soften;
    air.set(Biquad::Kind::Highpass, 900, 0.707, ctx.sampleRate);
    soften.set(Biquad::Kind::Lowpass, 3800 * scale, 0.707, ctx.sampleRate);  // a voice, not a buzzer
    double phase = 0.0;
    for (std::size_t i = 0; i < ctx.frames; ++i) {
        const double ts = ctx.seconds(i);
        const double x = ts / span;
        if (i % 32 == 0) {
            bp1.set(Biquad::Kind::Bandpass, contour(f1, x), 5.0, ctx.sampleRate);
            bp2.set(Biquad::Kind::Bandpass, contour(f2, x), 7.0, ctx.sampleRate);
        }
        const double f = f0 * contour(pitch, x) * semitones(vibSt * std::sin(2.0 * kPi * vibHz * ts));
        const double inc = f / ctx.sampleRate;
        // Summing increments keeps the waveform continuous while the pitch glides; multiplying the
        // time by the current frequency would make it jump.
        phase += inc;
        phase -= std::floor(phase);
        // The noise is drawn even at zero breath, so changing breath does not shift the random
        // sequence of later samples.
        const double src = voiced * polyBlepSaw(phase, inc) + breath * 0.7 * air.process(ctx.rng->bipolar());
        double v = soften.process(bp1.process(src) + 0.6 * bp2.process(src));
        v *= hitEnvelope(ts, span, attack, 0, release) * (0.75 + 0.25 * std::sin(kPi * x));
        if (rollDepth > 0.0) v *= 1.0 - rollDepth * (0.5 + 0.5 * std::cos(2.0 * kPi * rollHz * ts));
        out[i] = v;
    }
    return out;
}

Buffer renderPurr(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    const double rate = p.num("rate_hz", 25), tone = p.num("tone", 0.4);
    const double span = ctx.seconds(ctx.frames);
    // The default is about 0.9 s a breath, rounded to a whole count so the swell ends at the level
    // it began: 4 s give 4.44, hence 4 breaths. A very short sound still gets one.
    const double breaths = p.num("breaths", std::max(1.0, std::round(span / 0.9)));
    Biquad lpNoise, lpTone;
    lpNoise.set(Biquad::Kind::Lowpass, p.num("lp_hz", 300), 0.9, ctx.sampleRate);
    lpTone.set(Biquad::Kind::Lowpass, p.num("lp_hz", 300) * 1.5, 0.707, ctx.sampleRate);
    double phase = 0.0, sawPhase = 0.0;
    for (std::size_t i = 0; i < ctx.frames; ++i) {
        const double ts = ctx.seconds(i);
        const double cycle = breaths * ts / span;
        // breathing in purrs a little slower than breathing out
        const double r = rate * (1.0 + 0.08 * std::sin(2.0 * kPi * cycle));
        phase += r / ctx.sampleRate;
        phase -= std::floor(phase);
        sawPhase += 2.0 * r / ctx.sampleRate;
        sawPhase -= std::floor(sawPhase);
        // Cubing narrows the pulse: halfway up, 0.5 becomes 0.125, which leaves separate throbs
        // with near silence between them.
        const double pulse = std::pow(0.5 + 0.5 * std::sin(2.0 * kPi * phase), 3.0);
        const double body = (1.0 - tone) * lpNoise.process(ctx.rng->bipolar()) * 3.0 +
                            tone * lpTone.process(polyBlepSaw(sawPhase, 2.0 * r / ctx.sampleRate));
        const double breathEnv = 0.35 + 0.65 * (0.5 - 0.5 * std::cos(2.0 * kPi * cycle));
        out[i] = body * pulse * breathEnv * hitEnvelope(ts, span, 80, 0, 150);
    }
    return out;
}

// A breath in is noise fluttering at f0 plus a saw; a breath out is thinner air with an optional
// whistle. No overall envelope is applied, so the ends are left to renderEntry's fade or
// crossfade.
Buffer renderSnore(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    const double f0 = p.num("f0", 70), whistle = p.num("whistle_hz", 0);
    // Everything that shapes a breath repeats with the loop's length, so the
    // crossfaded tail matches the head it is laid over.
    const double period = ctx.seconds(ctx.loopFrames) / p.num("breaths", 2);
    Biquad rumble, body, airHp, airLp;
    rumble.set(Biquad::Kind::Lowpass, p.num("lp_hz", 600), 1.2, ctx.sampleRate);
    body.set(Biquad::Kind::Lowpass, p.num("lp_hz", 600), 0.707, ctx.sampleRate);
    airHp.set(Biquad::Kind::Highpass, 300, 0.707, ctx.sampleRate);
    airLp.set(Biquad::Kind::Lowpass, 2500, 0.707, ctx.sampleRate);
    double phase = 0.0, whistlePhase = 0.0;
    for (std::size_t i = 0; i < ctx.frames; ++i) {
        const double ts = ctx.seconds(i);
        // the loop point falls inside a breath in, not in the pause after a
        // breath out, so the join is as loud on both sides
        const double u = std::fmod(ts / period + 0.2, 1.0);
        phase += f0 / ctx.sampleRate;
        phase -= std::floor(phase);
        const double flutter = std::pow(0.5 + 0.5 * std::sin(2.0 * kPi * phase), 2.0);
        const double in = rumble.process(ctx.rng->bipolar()) * 2.5 * flutter +
                          0.5 * body.process(polyBlepSaw(phase, f0 / ctx.sampleRate));
        // Over one cycle of u the breath goes in until 0.45, pauses, goes out from 0.5 to 0.9 and
        // pauses again. The squared sines are zero at both ends of each part, so switching them
        // makes no click.
        const double inEnv = u < 0.45 ? std::pow(std::sin(kPi * u / 0.45), 2.0) : 0.0;
        const double outEnv = u >= 0.5 && u < 0.9 ? 0.35 * std::pow(std::sin(kPi * (u - 0.5) / 0.4), 2.0) : 0.0;
        const double air = airLp.process(airHp.process(ctx.rng->bipolar()));
        double v = inEnv * in + outEnv * air;
        if (whistle > 0.0) {
            // The whistle sinks by a tenth over the breath out, 1000 Hz to 900. Its jump back when
            // u wraps falls where outEnv is 0 and is not heard.
            whistlePhase += whistle * (1.0 - 0.1 * std::clamp((u - 0.5) / 0.4, 0.0, 1.0)) / ctx.sampleRate;
            whistlePhase -= std::floor(whistlePhase);
            v += 0.7 * outEnv * std::sin(2.0 * kPi * whistlePhase);
        }
        out[i] = v;
    }
    return out;
}

}  // namespace soundgen
