#pragma once
// The sound catalogue: which sounds exist, how long they are and how each is
// synthesised. Loading checks every entry completely, so a bad entry is
// reported by name before any file is written.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

enum class Kind { Music, Ambient, Effect, Voice };
const char* kindName(Kind kind);

struct Entry {
    std::string name;
    Kind kind = Kind::Effect;
    int lengthMs = 0;
    bool loop = false;       // the sound is repeated seamlessly by its players
    nlohmann::json recipe;   // checked against the recipe's parameter table
};

struct Catalogue {
    int sampleRate = 0;
    std::vector<Entry> sounds;
};

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CatalogueError with a one-line message naming the file or the entry.
Catalogue loadCatalogue(const std::filesystem::path& path);

// Frames of a sound of lengthMs at sampleRate, rounded to the nearest frame.
long long frameCount(int lengthMs, int sampleRate);

}  // namespace soundgen
