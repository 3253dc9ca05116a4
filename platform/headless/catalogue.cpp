/*
 * Turns the JSON of a sound catalogue into a list of sounds and a list of problem lines, then
 * feeds the sounds to a mixer. readCatalogue checks the size, reads the bytes and hands them to
 * parseCatalogue, which tests the document as a whole and then goes entry by entry. A fault in the
 * whole document returns at once with no sounds, while a bad entry costs only itself. Both lists
 * can therefore be filled at the same time, and a caller has to look at both.
 */
#include "platform/headless/catalogue.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace headless {

namespace {

using json = nlohmann::json;

// The catalogue is two levels deep plus each recipe's own; anything far deeper
// is not a catalogue and is not built at all.
constexpr int kMaxDepth = 16;
constexpr double kMaxLengthMs = 3'600'000;  // an hour: beyond that a length is a typo
constexpr std::size_t kMaxNameBytes = 100;

// Compares bytes with ASCII ranges, so the locale plays no part and an accented letter in UTF-8 is
// refused. The limit counts bytes: 100 pass, 101 do not.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (unsigned char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

Catalogue parseCatalogue(std::string_view text, std::string_view fileName) {
    Catalogue out;
    const std::string file(fileName);
    auto problem = [&](const std::string& what) { out.problems.push_back(file + ": " + what); };

    bool tooDeep = false;
    // The outermost container starts at depth 0, so one that starts at depth 17 sets tooDeep. From
    // then on each event answers false, which makes the parser drop values instead of storing
    // them.
    const json::parser_callback_t cap = [&](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    json doc;
    try {
        doc = json::parse(text.begin(), text.end(), cap, /*allow_exceptions=*/false);
    } catch (const std::exception& e) {  // allocation failure; parse errors come back as discarded
        problem(std::string("could not be read: ") + e.what());
        return out;
    }
    // Comes before the is_discarded test because dropped values can leave the document discarded
    // too, and a deep but well-formed file would then be called invalid JSON.
    if (tooDeep) {
        problem("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return out;
    }
    if (doc.is_discarded()) {
        problem("not valid JSON");
        return out;
    }
    if (!doc.is_object()) {
        problem("not a JSON object");
        return out;
    }
    const auto sounds = doc.find("sounds");
    if (sounds == doc.end() || !sounds->is_array()) {
        problem("no \"sounds\" array");
        return out;
    }
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const json& e = (*sounds)[i];
        const std::string at = "sound " + std::to_string(i + 1);
        if (!e.is_object()) {
            problem(at + ": not an object");
            continue;
        }
        const auto name = e.find("name");
        if (name == e.end() || !name->is_string() || !validName(name->get_ref<const std::string&>())) {
            problem(at + ": \"name\" must be letters, digits and _ (at most 100)");
            continue;
        }
        const std::string& n = name->get_ref<const std::string&>();
        const std::string named = at + " '" + n + "'";
        const auto length = e.find("length_ms");
        if (length == e.end() || !length->is_number()) {
            problem(named + ": no number \"length_ms\"");
            continue;
        }
        const double ms = length->get<double>();
        if (!std::isfinite(ms) || !(ms > 0) || ms > kMaxLengthMs) {
            problem(named + ": \"length_ms\" must be more than 0 and at most " +
                    std::to_string(static_cast<long>(kMaxLengthMs)));
            continue;
        }
        // The name is claimed only after the length has passed, so an entry with a bad length does
        // not block a later good one of the same name. Among good entries the first wins.
        if (!seen.insert(n).second) {
            problem(named + ": named twice");
            continue;
        }
        const auto kind = e.find("kind");
        const auto early = e.find("early");
        // A wrong "kind" or "early" falls back without a problem line: an "early" of 3 is kept,
        // while 101, -1 or 2.5 gives 0.
        out.sounds.push_back({n, ms, kind != e.end() && kind->is_string() ? kind->get<std::string>() : std::string(),
                              early != e.end() && early->is_number_unsigned() && early->get<unsigned>() <= 100 ? int(early->get<unsigned>()) : 0});
    }
    return out;
}

Catalogue readCatalogue(const std::filesystem::path& file) {
    const std::string shown = file.generic_string();
    Catalogue out;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        out.problems.push_back(shown + ": could not be read: " + ec.message());
        return out;
    }
    if (size > kMaxCatalogueBytes) {
        out.problems.push_back(shown + ": " + std::to_string(size) + " bytes, larger than the limit of " +
                               std::to_string(kMaxCatalogueBytes >> 20) + " MiB");
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test, since inserting an empty buffer marks text as failed and not
    // in. Its empty text then comes back from parseCatalogue as not valid JSON.
    if (!in || in.bad()) {
        out.problems.push_back(shown + ": could not be read");
        return out;
    }
    return parseCatalogue(text.str(), shown);
}

// Does not look at problems, so the good entries of a faulty catalogue still reach the mixer.
void addSounds(const Catalogue& catalogue, VirtualMixer& mixer) {
    for (const CatalogueSound& s : catalogue.sounds) mixer.addAsset(s.name, s.lengthMs);
}

}  // namespace headless
