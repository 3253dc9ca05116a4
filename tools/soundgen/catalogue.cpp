/*
 * Turns a JSON catalogue into checked entries, or stops at the first fault. loadCatalogue opens
 * and parses the file, checks the sample rate and then hands the elements of "sounds" one by one
 * to parseEntry. The helpers throw plain runtime errors that know nothing of their place in the
 * list; loadCatalogue catches them and rethrows a CatalogueError that carries the entry's label.
 * Accepted entries keep their order in the file.
 */
#include "tools/soundgen/catalogue.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>

#include "tools/soundgen/params.h"

namespace soundgen {

// parseKind matches against these strings too, so changing one changes what the catalogue must
// contain.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Music: return "music";
        case Kind::Ambient: return "ambient";
        case Kind::Effect: return "effect";
        case Kind::Voice: return "voice";
    }
    return "?";
}

// The product is taken in double because 120000 ms at 96000 Hz gives 11520000000, too much for a
// 32-bit int. 50 ms at 11025 Hz is 551.25 and becomes 551 frames.
long long frameCount(int lengthMs, int sampleRate) {
    return std::llround(static_cast<double>(lengthMs) * sampleRate / 1000.0);
}

namespace {

Kind parseKind(const std::string& s) {
    for (Kind k : {Kind::Music, Kind::Ambient, Kind::Effect, Kind::Voice})
        if (s == kindName(k)) return k;
    throw std::runtime_error("unknown kind \"" + s + "\"");
}

// Names become file names, so they are kept to a safe alphabet.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    // isalnum is undefined for negative values, which a plain char could hold for bytes above 127.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

Entry parseEntry(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("entry is not an object");
    Entry e;
    if (!j.contains("name") || !j["name"].is_string()) throw std::runtime_error("entry has no \"name\" string");
    e.name = j["name"].get<std::string>();
    if (!validName(e.name)) throw std::runtime_error("bad name (letters, digits and _ only)");
    if (!j.contains("kind") || !j["kind"].is_string()) throw std::runtime_error("no \"kind\" string");
    e.kind = parseKind(j["kind"].get<std::string>());
    if (!j.contains("length_ms") || !j["length_ms"].is_number_integer())
        throw std::runtime_error("no integer \"length_ms\"");
    // Read wide and range-checked first, so that 3000000000 is refused and not squeezed into an
    // int.
    const auto length = j["length_ms"].get<long long>();
    if (length < 50 || length > 120000) throw std::runtime_error("\"length_ms\" must be 50 to 120000");
    e.lengthMs = static_cast<int>(length);
    if (j.contains("loop") && !j["loop"].is_boolean()) throw std::runtime_error("\"loop\" must be true or false");
    // Without "loop" only ambient sounds loop; an explicit false still wins for them.
    e.loop = j.contains("loop") ? j["loop"].get<bool>() : e.kind == Kind::Ambient;
    // "where" must be present but is not kept in the Entry.
    if (!j.contains("where") || !j["where"].is_string()) throw std::runtime_error("no \"where\" string");
    if (!j.contains("recipe")) throw std::runtime_error("no \"recipe\"");
    checkRecipe(j["recipe"]);
    e.recipe = j["recipe"];
    return e;
}

}  // namespace

Catalogue loadCatalogue(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueError("cannot open catalogue " + path.string());
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& ex) {
        throw CatalogueError("catalogue " + path.string() + " is not valid JSON: " + ex.what());
    }
    if (!doc.is_object()) throw CatalogueError("catalogue must be a JSON object");
    Catalogue cat;
    if (!doc.contains("sample_rate") || !doc["sample_rate"].is_number_integer())
        throw CatalogueError("catalogue needs an integer \"sample_rate\"");
    const auto rate = doc["sample_rate"].get<long long>();
    if (rate < 8000 || rate > 96000) throw CatalogueError("\"sample_rate\" must be 8000 to 96000");
    cat.sampleRate = static_cast<int>(rate);
    if (!doc.contains("sounds") || !doc["sounds"].is_array())
        throw CatalogueError("catalogue needs a \"sounds\" array");
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const auto& j : doc["sounds"]) {
        // Built before parsing, since the name itself may be the fault. The index counts from 0,
        // so a nameless third element is "entry #2".
        const std::string label = j.is_object() && j.contains("name") && j["name"].is_string()
                                      ? "entry \"" + j["name"].get<std::string>() + "\""
                                      : "entry #" + std::to_string(index);
        try {
            Entry e = parseEntry(j);
            // Must come before the push_back, which moves the name out of e.
            if (!seen.insert(e.name).second) throw std::runtime_error("duplicate name");
            cat.sounds.push_back(std::move(e));
        } catch (const std::exception& ex) {
            throw CatalogueError(label + ": " + ex.what());
        }
        ++index;
    }
    return cat;
}

}  // namespace soundgen
