// storybook_soundgen: synthesises the book's placeholder sounds.
//
//   storybook_soundgen [--levels] CATALOGUE.json OUTDIR
//
// Writes OUTDIR/NAME.wav (mono, 16-bit PCM, the catalogue's sample_rate) for
// every entry, leaves files whose bytes would not change untouched, and
// removes .wav files of OUTDIR that the catalogue no longer names. The output
// depends on the catalogue alone: noise is seeded from the FNV-1a hash of the
// sound's name. --levels prints each sound's peak and RMS, then the range of
// both over each kind and over the whole catalogue.
// Exit status 0 on success; 1 with one line on stderr otherwise.
//
// Catalogue: {"sample_rate": N, "sounds": [ENTRY, ...]}, where ENTRY is
//   name       letters, digits and _; the asset name and file name
//   kind       "music" | "ambient" | "effect" | "voice" (sets the loudness)
//   length_ms  integer, 50 to 120000; the file has exactly that many frames
//   loop       optional, default true for ambient: the end runs on into the
//              start (the tail is crossfaded over the head)
//   where      free text: where the book uses the sound
//   recipe     {"type": T, params...}; every recipe takes gain_db (-24..6,
//              relative to the kind's loudness). Times below are in ms,
//              frequencies in Hz; "0..1" params are mix amounts.
//
// Recipes and their params (all optional unless said):
//   tone    one pitched note, or `hits` repeated notes: f, f_end (glide),
//           wave (sine|triangle|square), attack_ms, decay_ms (exponential;
//           0 holds), release_ms, hits, interval_ms, hit_gain (per hit),
//           alt_f (pitch of every second hit), vibrato_hz, vibrato_st
//           (semitones), bell 0..1 (inharmonic partials), click 0..1.
//   noise   filtered noise bursts: lp_hz, lp_end_hz (sweep), hp_hz,
//           resonance (Q), attack_ms, decay_ms, release_ms, bursts,
//           burst_ms, jitter 0..1, spread 0..1 (random burst levels), am_hz,
//           am_depth (flutter), thump_f + thump_mix (a low knock at each
//           burst), crackle (random clicks per second).
//   meow    cat voice, a buzzy source through two moving formants: f0
//           (required in practice; big cat ~300, kitten ~600), pitch (list of
//           f0 multipliers spread over the sound), vowels (path such as
//           "iau"), size (1 big cat; below 1 raises the formants), breath
//           0..1, voiced 0..1 (0 for a whisper), vibrato_hz, vibrato_st,
//           roll_hz + roll_depth (a rolled trill), attack_ms, release_ms.
//   purr    rate_hz, lp_hz, breaths (count), tone 0..1.
//   snore   f0 (rumble), breaths (count per loop), lp_hz, whistle_hz.
//   melody  pentatonic tune over a four-chord loop: root_hz, tempo_bpm,
//           scale (major|minor), wave, pattern (walk | fanfare: a short
//           rising jingle), note_decay_ms, bass 0..1, pad 0..1, density
//           0..1, fade_out_ms.
//   ambient noise bed with a slow swell and scattered events: bed_lp_hz,
//           bed_hp_hz, wind_depth 0..1, wind_cycles (swells per loop),
//           events_per_s, event (bird|bubble|cricket|clink|drip), event_hz,
//           event_gain 0..1 (level over the bed), xfade_ms (loop seam),
//           fade_ms (edges, when it does not loop).
//   action  a try of a cat: events (list of [time 0..1, kind], kinds
//           whoosh thud boing splash creak rustle patter crash clank scramble
//           plop squeak slide woof), size (1 big cat, 0.7 kitten), and an
//           optional plucked tune under it: root_hz, tempo_bpm, scale,
//           tune_gain 0..1.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/wavfile.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "storybook_soundgen: %s\n", message.c_str());
    return 1;
}

struct Rendered {
    std::vector<char> wav;
    Levels levels;
    std::string error;
};

Rendered renderOne(const Entry& e, int sampleRate) {
    Rendered r;
    try {
        const Buffer samples = renderEntry(e, sampleRate);
        r.levels = measure(samples, sampleRate);
        if (r.levels.peakDb < -60.0) throw std::runtime_error("renders silence");
        r.wav = encodeWav(samples, sampleRate);
    } catch (const std::exception& ex) {
        r.error = "entry \"" + e.name + "\": " + ex.what();
    }
    return r;
}

// Entries are independent (each seeds its own noise), so they are rendered
// on all cores; files are written afterwards in catalogue order.
std::vector<Rendered> renderAll(const Catalogue& cat) {
    std::vector<Rendered> out(cat.sounds.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < out.size(); i = next++) out[i] = renderOne(cat.sounds[i], cat.sampleRate);
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return out;
}

struct Range {
    double lo = 1e9, hi = -1e9;
    void add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// The spread that levelling leaves: one line per kind, then all sounds.
void printRanges(const Catalogue& cat, const std::vector<Rendered>& rendered) {
    std::map<std::string, std::pair<Range, Range>> byKind;
    std::pair<Range, Range> all;
    for (std::size_t i = 0; i < cat.sounds.size(); ++i) {
        auto& k = byKind[kindName(cat.sounds[i].kind)];
        for (auto* r : {&k, &all}) {
            r->first.add(rendered[i].levels.peakDb);
            r->second.add(rendered[i].levels.rmsDb);
        }
    }
    auto line = [](const std::string& what, const std::pair<Range, Range>& r) {
        std::printf("levels %-8s peak %6.2f .. %6.2f dBFS  rms %6.2f .. %6.2f dBFS\n", what.c_str(), r.first.lo, r.first.hi,
                    r.second.lo, r.second.hi);
    };
    for (const auto& [kind, r] : byKind) line(kind, r);
    line("all", all);
}

void removeStale(const fs::path& dir, const std::set<std::string>& keep) {
    for (const auto& f : fs::directory_iterator(dir))
        if (f.is_regular_file() && f.path().extension() == ".wav" && !keep.count(f.path().stem().string()))
            fs::remove(f.path());
}

int run(int argc, char** argv) {
    bool levels = false;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--levels") == 0) {
        levels = true;
        ++arg;
    }
    if (argc - arg != 2) return fail("usage: storybook_soundgen [--levels] CATALOGUE.json OUTDIR");
    const fs::path outDir = argv[arg + 1];

    Catalogue cat;
    try {
        cat = loadCatalogue(argv[arg]);
    } catch (const CatalogueError& ex) {
        return fail(ex.what());
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) return fail("cannot create " + outDir.string() + ": " + ec.message());

    const std::vector<Rendered> rendered = renderAll(cat);
    for (const Rendered& r : rendered)  // all or nothing: no half-updated set of sounds
        if (!r.error.empty()) return fail(r.error);
    std::set<std::string> names;
    int written = 0;
    double seconds = 0.0, bytes = 0.0;
    for (std::size_t i = 0; i < cat.sounds.size(); ++i) {
        const Entry& e = cat.sounds[i];
        const Rendered& r = rendered[i];
        if (levels)
            std::printf("%-58s %-7s %6d ms  peak %6.2f dBFS  rms %6.2f dBFS\n", e.name.c_str(), kindName(e.kind),
                        e.lengthMs, r.levels.peakDb, r.levels.rmsDb);
        written += writeIfChanged(outDir / (e.name + ".wav"), r.wav) ? 1 : 0;
        names.insert(e.name);
        seconds += e.lengthMs / 1000.0;
        bytes += static_cast<double>(r.wav.size());
    }
    if (levels) printRanges(cat, rendered);
    removeStale(outDir, names);
    std::printf("storybook_soundgen: %zu sounds, %.1f s, %.1f MB, %d written\n", cat.sounds.size(), seconds,
                bytes / 1e6, written);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& ex) {
        return fail(ex.what());
    } catch (...) {
        return fail("unexpected error");
    }
}
