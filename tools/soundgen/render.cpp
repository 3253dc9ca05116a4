// From a catalogue entry to finished samples: the recipe, the loop seam, the
// edges and the level.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

using RenderFn = Buffer (*)(const Params&, const Context&);

RenderFn recipeFor(const std::string& type) {
    static const std::pair<const char*, RenderFn> table[] = {
        {"tone", renderTone},   {"noise", renderNoise},   {"action", renderAction}, {"meow", renderMeow},
        {"purr", renderPurr},   {"snore", renderSnore},   {"melody", renderMelody}, {"ambient", renderAmbient},
    };
    for (const auto& [name, fn] : table)
        if (type == name) return fn;
    throw std::runtime_error("no synthesis for recipe \"" + type + "\"");
}

// Speech-like sounds and effects sit a little above music, ambience well below.
double targetRmsDb(Kind kind) {
    switch (kind) {
        case Kind::Music: return -20.0;
        case Kind::Ambient: return -26.0;
        case Kind::Effect: return -19.0;
        case Kind::Voice: return -19.0;
    }
    return -20.0;
}

constexpr double kPeakLimit = 0.8414;  // -1.5 dBFS

// Lays the tail rendered past the loop point over the head with an
// equal-power crossfade: the last sample then runs on into the first.
Buffer wrapLoop(const Buffer& x, std::size_t length, std::size_t xfade) {
    Buffer y(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < xfade; ++i) {
        const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(xfade);
        y[i] = x[i] * std::sin(0.5 * kPi * w) + x[length + i] * std::cos(0.5 * kPi * w);
    }
    return y;
}

void fadeEdges(Buffer& y, std::size_t in, std::size_t out) {
    in = std::min(in, y.size() / 2);
    out = std::min(out, y.size() / 2);
    for (std::size_t i = 0; i < in; ++i) y[i] *= smoothStep(static_cast<double>(i) / in);
    for (std::size_t i = 0; i < out; ++i) y[y.size() - 1 - i] *= smoothStep(static_cast<double>(i) / out);
}

}  // namespace

Buffer renderEntry(const Entry& entry, int sampleRate) {
    const Params p(entry.recipe);
    Rng rng(fnv1a(entry.name));
    const auto length = static_cast<std::size_t>(frameCount(entry.lengthMs, sampleRate));
    Context ctx{.sampleRate = sampleRate, .frames = length, .loopFrames = length, .loop = entry.loop, .rng = &rng};
    std::size_t xfade = 0;
    if (entry.loop) {
        xfade = std::min(ctx.frame(p.num("xfade_ms", entry.kind == Kind::Ambient ? 1500 : 400) / 1000.0), length / 4);
        ctx.frames = length + xfade;
    }
    Buffer y = recipeFor(p.type())(p, ctx);
    y.resize(ctx.frames, 0.0);
    if (entry.loop)
        y = wrapLoop(y, length, xfade);
    else
        fadeEdges(y, ctx.frame(0.003), ctx.frame(0.008));  // no clicks at the edges, whatever the recipe did

    const Levels now = measure(y, sampleRate);
    if (now.peakDb <= -200.0) return y;  // silent; the caller's checks report it
    const double peak = std::pow(10.0, now.peakDb / 20.0);
    double gain = std::pow(10.0, (targetRmsDb(entry.kind) + p.num("gain_db", 0) - now.rmsDb) / 20.0);
    gain = std::min(gain, kPeakLimit / peak);
    for (double& v : y) v *= gain;
    return y;
}

Levels measure(const Buffer& samples, int sampleRate) {
    double peak = 0.0;
    for (double v : samples) peak = std::max(peak, std::abs(v));
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 20);
    std::vector<double> energy;
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i) sum += samples[i] * samples[i];
        energy.push_back(sum / static_cast<double>(end - start));
    }
    const double loudest = energy.empty() ? 0.0 : *std::max_element(energy.begin(), energy.end());
    double sum = 0.0;
    int count = 0;
    for (double e : energy)
        if (e >= loudest * 0.01) {  // within 20 dB of the loudest window
            sum += e;
            ++count;
        }
    auto db = [](double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -240.0; };
    return {.peakDb = db(peak), .rmsDb = db(count ? std::sqrt(sum / count) : 0.0)};
}

}  // namespace soundgen
