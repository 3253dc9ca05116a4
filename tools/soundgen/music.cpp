// Music (pentatonic tunes over a four-chord loop) and ambient beds.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

// Semitones above the root for the five degrees of each scale. degreeSemis indexes these with 0 to
// 4, so a table must keep exactly five entries.
constexpr int kMajor[] = {0, 2, 4, 7, 9};
constexpr int kMinor[] = {0, 3, 5, 7, 10};
// Chord roots and thirds of the progression: I vi IV V, or i VI iv v.
constexpr int kMajorChords[][2] = {{0, 4}, {-3, 3}, {5, 4}, {7, 4}};
// The second number is counted from the chord's own root, not from the key: in {-4, 4} the third
// sounds at 0. Both tables need four rows, as renderMelody picks one with (k / 8) % 4.
constexpr int kMinorChords[][2] = {{0, 3}, {-4, 4}, {5, 3}, {7, 3}};

// Degrees run on past the octave in both directions. The division rounds down for negatives, which
// keeps idx in 0..4: degree -1 gives octave -1 and idx 4, so -12 + 9 = -3 in major, and degree 7
// gives 12 + 4 = 16.
int degreeSemis(int degree, bool minor) {
    const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    const int idx = degree - octave * 5;
    return 12 * octave + (minor ? kMinor[idx] : kMajor[idx]);
}

// The scale degree nearest to `degree` that is a tone of the chord.
int snapToChord(int degree, int chordRoot, int third, bool minor) {
    // Searches outwards, testing the lower neighbour first, so a tie resolves downwards: degree 1
    // in major over the chord {0, 4} becomes 0, not 2. Four steps each way cover all five scale
    // tones.
    for (int dist = 0; dist < 5; ++dist)
        for (int d : {degree - dist, degree + dist}) {
            // The second % 12 is needed because C++ remainders keep the sign: degree 0 over a
            // chord root of 5 gives -5, then 7, the chord's fifth.
            const int pc = ((degreeSemis(d, minor) - chordRoot) % 12 + 12) % 12;
            if (pc == 0 || pc == third || pc == 7) return d;
        }
    return degree;
}

// Repeated entries act as weights: a step of one is twice as likely as staying or leaping by two.
// The clamp holds the tune between degrees -2 and 7, which is -5 to 16 semitones in major.
int walkStep(Rng& rng, int degree) {
    static constexpr int kSteps[] = {-2, -1, -1, 0, 1, 1, 2};
    return std::clamp(degree + kSteps[rng.below(7)], -2, 7);
}

// A two-bar motif: per eighth-note slot, a degree or -100 for a rest.
std::vector<int> makeMotif(Rng& rng, double density) {
    // -100 lies outside walkStep's range of -2 to 7, so a rest can't be mistaken for a note.
    std::vector<int> slots(16, -100);
    int d = rng.below(3);
    for (int k = 0; k < 16; ++k) {
        // Slots 0 and 8, the bar starts, sound whatever the density. A rest leaves d alone, so the
        // walk resumes from the last sounded note.
        if (k % 8 != 0 && rng.uniform() > density) continue;
        d = walkStep(rng, d);
        slots[k] = d;
    }
    return slots;
}

// Each ramp is capped at half the buffer, so the two never overlap on a short sound. A length of
// zero skips its loop, and with it the division by zero.
void fadeEdges(Buffer& out, const Context& ctx, double inMs, double outMs) {
    const auto in = std::min(ctx.frame(inMs / 1000.0), out.size() / 2);
    const auto fo = std::min(ctx.frame(outMs / 1000.0), out.size() / 2);
    for (std::size_t i = 0; i < in; ++i) out[i] *= smoothStep(static_cast<double>(i) / in);
    for (std::size_t i = 0; i < fo; ++i) out[out.size() - 1 - i] *= smoothStep(static_cast<double>(i) / fo);
}

}  // namespace

// Mixes a random tune into a buffer that may already hold sound. An eighth note is half a beat, 30
// / tempo seconds (0.3 s at 100 bpm). A buffer shorter than eight eighths is left as it was.
void addNoteWalk(Buffer& out, const WalkShape& s, const Context& ctx, double gain) {
    const std::size_t eighth = ctx.frame(30.0 / s.tempoBpm);
    if (eighth == 0 || out.size() < 8 * eighth) return;
    const std::size_t slots = out.size() / eighth;
    int d = 0;
    // Keeps the last four slots free for the closing root: with 20 slots the walk covers 0 to 15.
    // Slots divisible by four always sound; the others depend on density.
    for (std::size_t k = 0; k + 4 < slots; ++k) {
        if (k % 4 != 0 && ctx.rng->uniform() > s.density) continue;
        d = walkStep(*ctx.rng, d);
        const double f = s.rootHz * semitones(degreeSemis(d, s.minor));
        addTone(out, k * eighth, 2 * eighth, {.f = f, .fEnd = f, .wave = s.wave, .attackMs = 6,
                                              .decayMs = s.decayMs, .releaseMs = 30}, ctx, gain);
    }
    // The guard above ensures at least eight slots, so the subtraction can't wrap. The note runs
    // to the end of the buffer and takes in frames left over after the last whole eighth.
    const std::size_t last = (slots - 4) * eighth;  // settle on the root
    addTone(out, last, out.size() - last, {.f = s.rootHz, .fEnd = s.rootHz, .wave = s.wave, .attackMs = 6,
                                           .decayMs = s.decayMs * 2, .releaseMs = 60}, ctx, gain);
}

// Renders either the fanfare, which returns early, or a walk built from motifs over the chord
// loop. Both lay notes on a grid of eighths and fade the edges last, once every part is mixed in.
Buffer renderMelody(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    const double root = p.num("root_hz", 262), tempo = p.num("tempo_bpm", 100);
    const bool minor = p.text("scale", "major") == "minor";
    const Wave wave = waveFromName(p.text("wave", "triangle"));
    const double decay = p.num("note_decay_ms", 400), bass = p.num("bass", 0.5), pad = p.num("pad", 0.3);
    const std::size_t eighth = ctx.frame(30.0 / tempo);
    const std::size_t total = eighth ? ctx.frames / eighth : 0;
    if (p.text("pattern", "walk") == "fanfare") {
        // Scale degrees, not semitones: they give 0, 4, 7, 12 in major and 0, 5, 7, 12 in minor.
        // Each note lasts two eighths but the next starts after one, so neighbours overlap.
        const int notes[] = {0, 2, 3, 5};
        for (int k = 0; k < 4 && (k + 1) * eighth < ctx.frames; ++k) {
            const double f = root * semitones(degreeSemis(notes[k], minor));
            addTone(out, k * eighth, 2 * eighth, {.f = f, .fEnd = f, .wave = wave, .attackMs = 5,
                                                  .decayMs = decay, .releaseMs = 30, .bell = 0.3}, ctx, 0.5);
        }
        // The final chord starts where a fifth note would and holds to the end of the buffer; 12
        // doubles the root an octave up.
        for (int semis : {0, minor ? 3 : 4, 7, 12})
            if (4 * eighth < ctx.frames)
                addTone(out, 4 * eighth, ctx.frames - 4 * eighth,
                        {.f = root * semitones(semis), .fEnd = root * semitones(semis), .wave = wave, .attackMs = 8,
                         .decayMs = decay * 2, .releaseMs = 200, .bell = 0.2}, ctx, 0.3);
        fadeEdges(out, ctx, 5, p.num("fade_out_ms", 200));
        return out;
    }
    const double density = p.num("density", 0.7);
    const double counter = p.num("counter", 0.0), perc = p.num("perc", 0.0);
    // The motifs are drawn before any part is mixed, so changing counter, perc, bass or pad leaves
    // the tune's notes alone. Swapping these draws would change the tune for the same seed.
    const std::vector<int> a = makeMotif(*ctx.rng, density);
    std::vector<int> a2 = a;  // answer: same opening, new ending
    const std::vector<int> tail = makeMotif(*ctx.rng, density);
    // Slots 0 to 9 stay those of a; 10 to 15 come from a separate walk, so the join may leap
    // further than walkStep allows.
    std::copy(tail.begin() + 10, tail.end(), a2.begin() + 10);
    const std::vector<int> b = makeMotif(*ctx.rng, density);
    // Four motifs of 16 slots make a 64-slot form, while the chords repeat every 32, so the first
    // and third motifs meet the same chords.
    const std::vector<int>* section[] = {&a, &a2, &b, &a2};
    // Stops eight slots early to leave room for the closing chord. Written as k + 8 < total
    // because total - 8 would wrap for a short piece.
    for (std::size_t k = 0; k + 8 < total; ++k) {
        const auto& chord = minor ? kMinorChords[(k / 8) % 4] : kMajorChords[(k / 8) % 4];
        if (k % 8 == 0) {  // a bar: pad chord and two bass notes
            const std::size_t bar = std::min(8 * eighth, ctx.frames - k * eighth);
            for (int semis : {0, chord[1], 7})
                addTone(out, k * eighth, bar, {.f = root * semitones(chord[0] + semis),
                                               .fEnd = root * semitones(chord[0] + semis), .attackMs = 250,
                                               .releaseMs = 200}, ctx, 0.12 * pad);
            // The bass plays an octave below the chord: its root on slot 0 and its fifth on slot
            // 4, each filling half the bar.
            for (int beat : {0, 4}) {
                const double f = root * 0.5 * semitones(chord[0] + (beat ? 7 : 0));
                addTone(out, (k + beat) * eighth, 4 * eighth, {.f = f, .fEnd = f, .attackMs = 10, .decayMs = 500,
                                                               .releaseMs = 60}, ctx, 0.45 * bass);
            }
        }
        const int degree = (*section[(k / 16) % 4])[k % 16];
        if (degree == -100) continue;
        // Only slots 0 and 4 of a bar are pulled onto a chord tone; the notes between may pass
        // through others.
        const int d = k % 4 == 0 ? snapToChord(degree, chord[0], chord[1], minor) : degree;
        const double f = root * semitones(degreeSemis(d, minor));
        addTone(out, k * eighth, 3 * eighth, {.f = f, .fEnd = f, .wave = wave, .attackMs = 8, .decayMs = decay,
                                              .releaseMs = 40}, ctx, 0.5);
        if (counter > 0.0 && k % 4 == 0) {  // a soft second voice a step or two under the tune's strong notes
            // Two scale degrees down is four or five semitones in either scale: in major, degree 2
            // (4) pairs with degree 0 (0), and degree 0 with degree -2 (-5).
            const double g = root * semitones(degreeSemis(d - 2, minor));
            addTone(out, k * eighth, 4 * eighth, {.f = g, .fEnd = g, .attackMs = 20, .decayMs = decay * 1.5,
                                                  .releaseMs = 80}, ctx, 0.3 * counter);
        }
    }
    if (perc > 0.0)  // a light walking beat: a soft low knock on 1 and 3, a brushed tick on the off-beats
        for (std::size_t k = 0; k + 8 < total; ++k) {
            if (k % 4 == 0)
                addNoise(out, k * eighth, ctx.frame(0.16), {.lpHz = 260, .lpEndHz = 160, .hpHz = 30, .attackMs = 1,
                                                            .decayMs = 50, .releaseMs = 60, .thumpF = 75,
                                                            .thumpMix = 0.85}, ctx, 0.5 * perc);
            // Ticks fall on the odd slots, with 3 and 7 of each bar louder than 1 and 5.
            if (k % 2 == 1)
                addNoise(out, k * eighth, ctx.frame(0.06), {.lpHz = 9000, .lpEndHz = 7000, .hpHz = 4500,
                                                            .attackMs = 1, .decayMs = 18, .releaseMs = 20},
                         ctx, (k % 4 == 3 ? 0.5 : 0.3) * perc);
        }
    // The chord begins at the slot where the loops above stopped. The test also keeps the unsigned
    // subtraction from wrapping; with eight eighths or fewer the walk pattern adds no notes.
    if (total > 8) {  // close on the tonic chord
        const std::size_t at = (total - 8) * eighth;
        for (int semis : {0, minor ? 3 : 4, 7})
            addTone(out, at, ctx.frames - at, {.f = root * semitones(semis), .fEnd = root * semitones(semis),
                                               .wave = wave, .attackMs = 10, .decayMs = decay * 2.5,
                                               .releaseMs = 300}, ctx, 0.3);
    }
    fadeEdges(out, ctx, 10, p.num("fade_out_ms", 1500));
    return out;
}

namespace {

// Mixes one event of the given kind in at frame `at`; a kind without a branch here adds nothing,
// so a name added to the table in params.cpp needs one too.
void addAmbientEvent(Buffer& out, std::size_t at, const std::string& kind, double hz, double gain,
                     const Context& ctx) {
    Rng& rng = *ctx.rng;
    if (kind == "bird") {
        // Two to four chirps share one pitch and one glide direction. Onsets are at least 0.11 s
        // apart and a chirp lasts at most 0.11 s, so they don't overlap.
        const int chirps = 2 + rng.below(3);
        const double f = hz * rng.between(0.8, 1.25), glide = rng.uniform() < 0.5 ? 1.3 : 0.8;
        for (int c = 0; c < chirps; ++c) {
            addTone(out, at, ctx.frame(rng.between(0.07, 0.11)),
                    {.f = f, .fEnd = f * glide, .attackMs = 8, .decayMs = 40, .releaseMs = 20}, ctx, gain);
            at += ctx.frame(rng.between(0.11, 0.16));
        }
    } else if (kind == "cricket") {
        // Three to five pulses of 45 ms, one every 80 ms, leave 35 ms gaps. The count is drawn
        // once, before the loop.
        for (int c = 0, n = 3 + rng.below(3); c < n; ++c, at += ctx.frame(0.08))
            addTone(out, at, ctx.frame(0.045), {.f = hz, .fEnd = hz, .attackMs = 5, .releaseMs = 15,
                                                .vibratoHz = 30, .vibratoSt = 0.5}, ctx, gain * 0.6);
    } else if (kind == "bubble" || kind == "drip") {
        // Both glide upwards: from 1000 Hz a drip ends at 1600 and a bubble, in less time, at
        // 2200.
        const double f = hz * rng.between(0.6, 1.4);
        const bool drip = kind == "drip";
        addTone(out, at, ctx.frame(drip ? 0.08 : 0.05),
                {.f = f, .fEnd = f * (drip ? 1.6 : 2.2), .attackMs = 2, .decayMs = drip ? 30.0 : 25.0, .releaseMs = 15},
                ctx, gain);
    } else if (kind == "clink") {
        const double f = hz * rng.between(0.9, 1.2);
        addTone(out, at, ctx.frame(0.25), {.f = f, .fEnd = f, .attackMs = 1, .decayMs = 80, .releaseMs = 40,
                                           .bell = 0.8, .click = 0.3}, ctx, gain);
    }
}

}  // namespace

// Order matters: the noise bed is filled and levelled first, then events are mixed over it.
// Levelling after the events would make the bed quieter as they grew busier.
Buffer renderAmbient(const Params& p, const Context& ctx) {
    Buffer out(ctx.frames, 0.0);
    const double loopSeconds = ctx.seconds(ctx.loopFrames);
    Biquad hp, lp1, lp2;
    hp.set(Biquad::Kind::Highpass, p.num("bed_hp_hz", 50), 0.707, ctx.sampleRate);
    lp1.set(Biquad::Kind::Lowpass, p.num("bed_lp_hz", 600), 0.707, ctx.sampleRate);
    lp2.set(Biquad::Kind::Lowpass, p.num("bed_lp_hz", 600), 0.707, ctx.sampleRate);
    const double depth = p.num("wind_depth", 0.3);
    // A whole number of swells makes the cosine meet itself at the loop point. The default is
    // about one per 8 s and at least one: 20 s gives 3.
    const double cycles = std::round(p.num("wind_cycles", std::max(1.0, std::round(loopSeconds / 8.0))));
    for (std::size_t i = 0; i < ctx.frames; ++i) {
        // the swell is periodic over the loop, so the crossfaded tail matches the head
        const double u = ctx.seconds(i) / loopSeconds;
        // Ranges from 1 - depth to 1 and starts at its quietest. The sine term makes the swells
        // uneven, yet repeats once per loop, so the seam still matches.
        const double swell = 1.0 - depth * (0.5 + 0.5 * std::cos(2.0 * kPi * cycles * u + 0.8 * std::sin(2.0 * kPi * u)));
        out[i] = swell * lp2.process(lp1.process(hp.process(ctx.rng->bipolar())));
    }
    // the bed sits at a fixed level, so event_gain reads as a level above it
    double sum = 0.0;
    for (double v : out) sum += v * v;
    const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, out.size())));
    // Scales the bed to an RMS of 0.1, skipping a silent one to avoid dividing by zero.
    if (rms > 0.0)
        for (double& v : out) v *= 0.1 / rms;
    // Rounded to a whole count: 0.3 per second over 20 s gives 6 events, over 1 s none.
    const auto events = static_cast<int>(std::round(p.num("events_per_s", 0.3) * loopSeconds));
    const std::string kind = p.text("event", "bird");
    const double hz = p.num("event_hz", 3000), gain = p.num("event_gain", 0.3);
    for (int e = 0; e < events; ++e) {
        // Starts are drawn from the loop's own length, not from the extra tail frames, and may
        // coincide.
        const auto at = static_cast<std::size_t>(ctx.rng->uniform() * static_cast<double>(ctx.loopFrames));
        addAmbientEvent(out, at, kind, hz, gain * ctx.rng->between(0.5, 1.0), ctx);
    }
    // A loop keeps its edges at full level; fading them would leave a dip at every repeat.
    if (!ctx.loop) fadeEdges(out, ctx, p.num("fade_ms", 300), p.num("fade_ms", 300));
    return out;
}

}  // namespace soundgen
