/*
 * Holds the table of parameters each recipe type accepts, checks a recipe's JSON against it and
 * gives the renderers typed reads with fallbacks. checkRecipe finds the type in the table from
 * recipeDefs and passes each value to checkValue; the first problem ends the check with a
 * std::runtime_error. The Params getters test neither ranges nor names, so a recipe has to go
 * through checkRecipe before it is read.
 */
#include "tools/soundgen/params.h"

#include <algorithm>
#include <stdexcept>

namespace soundgen {

namespace {

using T = ParamType;

// Shared by tone and melody. A name added here passes the check and, for a melody, goes on to
// waveFromName, which must know it.
const std::vector<std::string> kWaves = {"sine", "triangle", "square"};
const std::vector<std::string> kEventKinds = {"whoosh", "thud",  "boing",    "splash", "creak",
                                               "rustle", "patter", "crash",  "clank",  "scramble",
                                               "plop",   "squeak", "slide",  "woof"};

// Each row gives key, type, lowest and highest value, then the permitted words. Text rows carry 0,
// 0 because their bounds are not read; for a NumberList the bounds apply to each item.
std::vector<RecipeDef> buildDefs() {
    // Defined once so that recipes sharing an envelope or vibrato parameter keep the same limits.
    // Attack and release must stay above zero, while decay may be 0.
    const ParamDef attack{"attack_ms", T::Number, 0.5, 5000};
    const ParamDef decay{"decay_ms", T::Number, 0, 20000};
    const ParamDef release{"release_ms", T::Number, 1, 5000};
    const ParamDef vibratoHz{"vibrato_hz", T::Number, 0, 30};
    const ParamDef vibratoSt{"vibrato_st", T::Number, 0, 12};
    return {
        {"tone",
         {{"f", T::Number, 20, 10000}, {"f_end", T::Number, 20, 10000}, {"wave", T::Text, 0, 0, kWaves},
          attack, decay, release, {"hits", T::Number, 1, 64}, {"interval_ms", T::Number, 10, 10000},
          {"hit_gain", T::Number, 0, 1}, {"alt_f", T::Number, 20, 10000}, vibratoHz, vibratoSt,
          {"bell", T::Number, 0, 1}, {"click", T::Number, 0, 1}}},
        {"noise",
         {{"lp_hz", T::Number, 50, 10000}, {"lp_end_hz", T::Number, 50, 10000}, {"hp_hz", T::Number, 20, 8000},
          {"resonance", T::Number, 0.3, 20}, attack, decay, release, {"bursts", T::Number, 1, 200},
          {"burst_ms", T::Number, 5, 60000}, {"jitter", T::Number, 0, 1}, {"spread", T::Number, 0, 1},
          {"am_hz", T::Number, 0, 60}, {"am_depth", T::Number, 0, 1}, {"thump_f", T::Number, 0, 400},
          {"thump_mix", T::Number, 0, 1}, {"crackle", T::Number, 0, 2000}}},
        {"meow",
         {{"f0", T::Number, 60, 1500}, {"pitch", T::NumberList, 0.25, 4}, {"vowels", T::Text, 0, 0, {}},
          {"size", T::Number, 0.4, 2}, {"breath", T::Number, 0, 1}, {"voiced", T::Number, 0, 1}, vibratoHz,
          vibratoSt, {"roll_hz", T::Number, 0, 60}, {"roll_depth", T::Number, 0, 1}, attack, release}},
        {"purr",
         {{"rate_hz", T::Number, 10, 50}, {"lp_hz", T::Number, 80, 4000}, {"breaths", T::Number, 1, 16},
          {"tone", T::Number, 0, 1}}},
        {"snore",
         {{"f0", T::Number, 30, 300}, {"breaths", T::Number, 1, 16}, {"lp_hz", T::Number, 100, 4000},
          {"whistle_hz", T::Number, 0, 3000}}},
        {"melody",
         {{"root_hz", T::Number, 60, 1000}, {"tempo_bpm", T::Number, 30, 240},
          {"scale", T::Text, 0, 0, {"major", "minor"}}, {"wave", T::Text, 0, 0, kWaves},
          {"pattern", T::Text, 0, 0, {"walk", "fanfare"}}, {"note_decay_ms", T::Number, 20, 5000},
          {"bass", T::Number, 0, 1}, {"pad", T::Number, 0, 1}, {"density", T::Number, 0, 1},
          {"fade_out_ms", T::Number, 0, 20000}, {"counter", T::Number, 0, 1}, {"perc", T::Number, 0, 1}}},
        {"ambient",
         {{"bed_lp_hz", T::Number, 50, 10000}, {"bed_hp_hz", T::Number, 20, 8000},
          {"wind_depth", T::Number, 0, 1}, {"wind_cycles", T::Number, 1, 100},
          {"events_per_s", T::Number, 0, 20},
          {"event", T::Text, 0, 0, {"bird", "bubble", "cricket", "clink", "drip"}},
          {"event_hz", T::Number, 100, 8000}, {"event_gain", T::Number, 0, 1}, {"xfade_ms", T::Number, 10, 10000},
          {"fade_ms", T::Number, 0, 10000}}},
        {"action",
         {{"root_hz", T::Number, 0, 1000}, {"tempo_bpm", T::Number, 30, 240}, {"tune_gain", T::Number, 0, 1},
          {"scale", T::Text, 0, 0, {"major", "minor"}}, {"size", T::Number, 0.4, 2},
          {"events", T::Events, 0, 1, kEventKinds}}},
    };
}

// Returns quietly when the value fits its definition and throws otherwise, naming the key in most
// messages so the catalogue's author can find it.
void checkValue(const ParamDef& def, const nlohmann::json& v) {
    const std::string key = def.key;
    auto inRange = [&](const nlohmann::json& x) {
        if (!x.is_number()) throw std::runtime_error("\"" + key + "\" must be a number");
        const double d = x.get<double>();
        // Both ends are allowed. The negated test also refuses NaN, which d < min || d > max would
        // let through. Fractions pass even for counts, so rounding is left to whoever reads the
        // value.
        if (!(d >= def.min && d <= def.max))
            throw std::runtime_error("\"" + key + "\" out of range [" + std::to_string(def.min) + ", " +
                                     std::to_string(def.max) + "]");
    };
    switch (def.type) {
        case T::Number:
            inRange(v);
            return;
        case T::Text: {
            if (!v.is_string()) throw std::runtime_error("\"" + key + "\" must be a string");
            const auto s = v.get<std::string>();
            // Handled before the word list because vowels has no choices, and searching an empty
            // list would refuse every path.
            if (key == "vowels") {  // a vowel path such as "iau"
                // The empty string needs its own test, since find_first_not_of returns npos for it
                // just as for a valid path. Letters may repeat, in any order.
                if (s.empty() || s.find_first_not_of("ieaou") != std::string::npos)
                    throw std::runtime_error("\"vowels\" must be letters of \"ieaou\"");
            } else if (std::find(def.choices.begin(), def.choices.end(), s) == def.choices.end()) {
                throw std::runtime_error("\"" + key + "\" has unknown value \"" + s + "\"");
            }
            return;
        }
        case T::NumberList:
            if (!v.is_array() || v.empty() || v.size() > 32)
                throw std::runtime_error("\"" + key + "\" must be a list of 1 to 32 numbers");
            // One bad item refuses the whole list: for pitch, limited to 0.25 to 4, [1, 1.5]
            // passes and [1, 5] throws.
            for (const auto& x : v) inRange(x);
            return;
        case T::Events:
            if (!v.is_array() || v.empty() || v.size() > 64)
                throw std::runtime_error("\"" + key + "\" must be a list of 1 to 64 [time, kind] pairs");
            for (const auto& e : v) {
                // The size is tested before e[0] and e[1] are touched, as indexing a const JSON
                // array past its end is undefined. Params::events relies on this shape.
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_string())
                    throw std::runtime_error("\"" + key + "\" entries must be [time, kind]");
                const double t = e[0].get<double>();
                // Time is a fraction of the sound, not ms. The limits are written here rather than
                // taken from def, so editing the table row alone doesn't move them. Pairs may come
                // in any order and may share a time.
                if (!(t >= 0.0 && t <= 1.0)) throw std::runtime_error("event time must lie in [0, 1]");
                const auto kind = e[1].get<std::string>();
                if (std::find(def.choices.begin(), def.choices.end(), kind) == def.choices.end())
                    throw std::runtime_error("unknown event kind \"" + kind + "\"");
            }
            return;
    }
}

}  // namespace

// Built on the first call, which C++ makes safe across threads, and kept until the program exits,
// so references into it stay valid. Don't call it from another file's static initialiser:
// buildDefs needs kWaves and kEventKinds to exist already.
const std::vector<RecipeDef>& recipeDefs() {
    static const std::vector<RecipeDef> defs = buildDefs();
    return defs;
}

// Throws on the first fault and changes nothing. Only type is required; any other parameter may be
// absent.
void checkRecipe(const nlohmann::json& recipe) {
    if (!recipe.is_object()) throw std::runtime_error("\"recipe\" must be an object");
    // contains must come first: operator[] on a const object is undefined for a missing key.
    if (!recipe.contains("type") || !recipe["type"].is_string())
        throw std::runtime_error("recipe needs a \"type\" string");
    const auto type = recipe["type"].get<std::string>();
    const auto& defs = recipeDefs();
    const auto it = std::find_if(defs.begin(), defs.end(), [&](const RecipeDef& s) { return type == s.type; });
    if (it == defs.end()) throw std::runtime_error("unknown recipe type \"" + type + "\"");
    // Kept out of the table because every recipe type accepts it with the same range.
    static const ParamDef gain{"gain_db", T::Number, -24, 6};
    // Walks the keys given, not the keys allowed, so a misspelt or misplaced parameter is refused
    // instead of silently falling back: lp_hz in a tone throws.
    for (const auto& [key, value] : recipe.items()) {
        if (key == "type") continue;
        if (key == gain.key) {
            checkValue(gain, value);
            continue;
        }
        const auto p = std::find_if(it->params.begin(), it->params.end(),
                                    [&](const ParamDef& s) { return key == s.key; });
        if (p == it->params.end()) throw std::runtime_error("recipe \"" + type + "\" has no parameter \"" + key + "\"");
        checkValue(*p, value);
    }
}

// An absent key yields the fallback, which is not checked against the table's range. A present
// value of the wrong type, such as a string, makes get throw.
double Params::num(std::string_view key, double fallback) const {
    const auto it = r_.find(key);
    return it == r_.end() ? fallback : it->get<double>();
}

// Returns an owned string, so the result stays valid after the fallback's characters are gone.
std::string Params::text(std::string_view key, std::string_view fallback) const {
    const auto it = r_.find(key);
    return it == r_.end() ? std::string(fallback) : it->get<std::string>();
}

// The fallback replaces the whole list; it never fills in missing items.
std::vector<double> Params::list(std::string_view key, std::vector<double> fallback) const {
    const auto it = r_.find(key);
    return it == r_.end() ? fallback : it->get<std::vector<double>>();
}

// Keeps the catalogue's order, without sorting by time, and returns an empty list when the key is
// absent. The unguarded e[0] and e[1] depend on checkValue having passed each pair.
std::vector<Event> Params::events(std::string_view key) const {
    std::vector<Event> out;
    const auto it = r_.find(key);
    if (it == r_.end()) return out;
    for (const auto& e : *it) out.emplace_back(e[0].get<double>(), e[1].get<std::string>());
    return out;
}

}  // namespace soundgen
