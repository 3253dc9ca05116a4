/*
 * Turns the page's JSON into a Handover, reading each part separately so that a bad one does not
 * spoil the rest. parseHandover checks the top level and gives each section to its reader, which
 * fetches fields through member and gets null for one that is absent or of the wrong type. Readers
 * write straight into the Handover, whose defaults stand where nothing usable is found. The
 * browser section must be read before the options, because a lang option replaces its languages.
 */
#include "platform/web/page_handover.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace web {

namespace {

using json = nlohmann::json;

// The result points into `o`, so it lasts only as long as the parsed document.
const json* member(const json& o, const char* name, json::value_t type) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(name);
    if (it == o.end()) return nullptr;
    // Any kind of number will do where a number is asked for.
    const bool number = type == json::value_t::number_float && it->is_number();
    return number || it->type() == type ? &*it : nullptr;
}

void readNumber(const json& o, const char* name, double& into, Handover& h) {
    // A field left out is no problem and keeps its default; one that is present but null, text,
    // zero or negative is reported.
    if (!o.contains(name)) return;
    const json* v = member(o, name, json::value_t::number_float);
    if (v && std::isfinite(v->get<double>()) && v->get<double>() > 0) into = v->get<double>();
    else h.problems.push_back(std::string("browser.") + name + " is not a positive number");
}

void readBrowser(const json& b, Handover& h) {
    BrowserFacts& f = h.browser;
    if (const json* langs = member(b, "languages", json::value_t::array))
        for (const json& l : *langs)
            if (l.is_string()) f.languages.push_back(l.get<std::string>());
    readNumber(b, "cssWidth", f.cssWidth, h);
    readNumber(b, "cssHeight", f.cssHeight, h);
    readNumber(b, "devicePixelRatio", f.devicePixelRatio, h);
    if (const json* c = member(b, "coarsePointer", json::value_t::boolean)) f.coarsePointer = c->get<bool>();
    if (const json* ua = member(b, "userAgent", json::value_t::string)) f.userAgent = ua->get<std::string>();
    if (const json* t = member(b, "maxTouchPoints", json::value_t::number_float))
        f.maxTouchPoints = std::isfinite(t->get<double>()) ? static_cast<int>(std::clamp(t->get<double>(), 0.0, 1000.0)) : 0;
}

void readSounds(const json& index, Handover& h) {
    const json* list = member(index, "sounds", json::value_t::object);
    if (!list) {
        h.problems.push_back("the sound list has no \"sounds\" object");
        return;
    }
    for (const auto& [name, entry] : list->items()) {
        const json* length = member(entry, "length_ms", json::value_t::number_float);
        // A length of 0 is accepted. An entry that is not an object has no length either, so it is
        // reported here and the remaining sounds are still read.
        if (name.empty() || !length || !std::isfinite(length->get<double>()) || length->get<double>() < 0) {
            h.problems.push_back("sound '" + name + "' has no usable length_ms");
            continue;
        }
        h.sounds.emplace_back(name, length->get<double>());
    }
}

void readOptions(const json& o, Handover& h) {
    if (const json* scene = member(o, "scene", json::value_t::string); scene && !scene->get_ref<const std::string&>().empty())
        h.scene = scene->get<std::string>();
    if (const json* seed = member(o, "seed", json::value_t::string)) {
        const std::string& s = seed->get_ref<const std::string&>();
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only
        // the end check rejects it. Signs, leading spaces and values above 2^64-1 come back as
        // errors.
        if (ec == std::errc{} && end == s.data() + s.size() && !s.empty()) h.seed = value;
        else h.problems.push_back("seed '" + s + "' is not a whole number from 0 to 2^64-1");
    }
    // Presence alone counts, whatever the value.
    h.drawEveryFrame = o.contains("everyframe");
    if (const json* lang = member(o, "lang", json::value_t::string)) {
        std::vector<std::string> langs;
        std::string_view rest = lang->get_ref<const std::string&>();
        // Empty pieces are dropped: "it-IT,,en" gives it-IT and en.
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (!rest.substr(0, comma).empty()) langs.emplace_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // A value of nothing but commas leaves the browser's languages in place.
        if (!langs.empty()) h.browser.languages = std::move(langs);
    }
}

}  // namespace

Handover parseHandover(std::string_view text) {
    Handover h;
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends up here as well.
    if (!doc.is_object()) {
        h.problems.push_back("the page's hand-over is not a JSON object");
        return h;
    }
    if (const json* b = member(doc, "browser", json::value_t::object)) readBrowser(*b, h);
    if (const json* s = member(doc, "sounds", json::value_t::object)) readSounds(*s, h);
    else h.problems.push_back("no sound list: the book plays silent");
    if (const json* store = member(doc, "store", json::value_t::object))
        for (const auto& [name, file] : store->items())
            if (file.is_string()) h.store.push_back({name, file.get<std::string>()});
    if (const json* o = member(doc, "options", json::value_t::object)) readOptions(*o, h);
    if (const json* root = member(doc, "siteRoot", json::value_t::string); root && !root->get_ref<const std::string&>().empty())
        h.siteRoot = root->get<std::string>();
    return h;
}

}  // namespace web
