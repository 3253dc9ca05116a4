#pragma once
// The sound catalogue (assets/sounds/catalogue.json) as the players need it:
// each sound's name, length and kind (the desktop's volume is set per kind). The file also carries how each sound
// is synthesised; that is the sound generator's business and ignored here.
//
//     {"sample_rate": 22050, "sounds": [{"name": "GATTINOFUSA", "length_ms": 1000, "kind": "voice", ...}]}
//
// Reading never throws: a broken file or entry becomes a problem line, bad
// entries are left out and the good ones kept.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/virtual_mixer.h"

namespace headless {

struct CatalogueSound {
    std::string name;
    double lengthMs = 0;
    std::string kind;  // "music", "ambient", "voice", "effect" as the file says; empty when it says none
    // "early": N (1 or more) marks a sound the book plays in its first seconds
    // (the cover's); the desktop decodes these before the others between
    // frames, lowest N first. 0: not marked (absent, or not a whole number above 0).
    int early = 0;
};

struct Catalogue {
    std::vector<CatalogueSound> sounds;  // in file order
    std::vector<std::string> problems;   // "FILE: what is wrong", one line each
    bool ok() const { return problems.empty(); }
};

// Larger files are refused unread.
inline constexpr std::size_t kMaxCatalogueBytes = 4u << 20;

Catalogue parseCatalogue(std::string_view text, std::string_view fileName);
Catalogue readCatalogue(const std::filesystem::path& file);

// Adds every sound of the catalogue to the mixer.
void addSounds(const Catalogue& catalogue, VirtualMixer& mixer);

}  // namespace headless
