#pragma once
// A child's reading at random: from frame 1 of a scene of the story timeline,
// for kReadingTicks ticks, taps, presses, touches and swipes on the clips that
// have such handlers armed at that moment and can be seen, waits short and
// long, now and then the book sent to the background and back, the home
// button, the Back key. Everything is drawn from a generator of its own
// seeded with the reading's seed (which also seeds the book), by arithmetic
// the language fixes, so a (scene, seed) always makes the same reading.
//
// What it did is kept as a headless script (first line "scene NAME"): that
// script, read with the same seed, gives the same trace byte for byte, so a
// reading that changed can be replayed by the executable on any build.
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/traces/book_reading.h"

namespace traces {

inline constexpr std::uint64_t kReadingTicks = 600;

struct RandomReading {
    std::string script;
    Outcome outcome;
};

RandomReading readAtRandom(const BookReading& book, const std::string& scene, std::uint64_t seed,
                           const std::filesystem::path& store);

}  // namespace traces
