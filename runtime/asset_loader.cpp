/*
 * Reads a folder of JSON timeline files into a library of clip definitions and gathers what is
 * wrong as problem texts. Each file is listed, read, turned into a tree by `TreeBuilder` and
 * walked by `FileLoader`, which adds clips and problems to the one `LoadResult` that the files
 * share. `validateLibrary` has to come after the last file, because a child may name a type that a
 * later file defines. A faulty part is usually dropped with a problem while the rest of its clip
 * is kept; a clip whose frame layout can't be worked out is skipped whole.
 */
#include "runtime/asset_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/trace.h"

namespace rt {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Limits a clip's frame count and also the sum of its scenes, which keeps frame arithmetic well
// inside an int.
constexpr int kMaxFrames = 100000;
// The furthest a position, scale, rotation or rectangle item may lie from zero, on either side.
constexpr double kMaxMagnitude = 1e6;
// Counted in bytes, so a name with accented letters reaches it with fewer characters.
constexpr std::size_t kMaxNameBytes = 255;
// Real files nest about ten levels; the cap keeps hostile input from building
// trees whose recursive destruction would exhaust the stack.
constexpr std::size_t kMaxDepth = 64;
// These two limits shorten what a problem shows; they don't make a name or a file invalid.
constexpr std::size_t kShownNameBytes = 60;
constexpr std::size_t kShownErrorBytes = 300;

// ---------------------------------------------------------------------------
// Text shown in problems: one line each, bounded, whatever the input held.

std::string printable(std::string_view s, std::size_t limit, bool asciiOnly) {
    const bool cut = s.size() > limit;
    if (cut) {
        // With a limit of 60 and a two-byte character at bytes 59 and 60, byte 60 is a
        // continuation byte, so `n` steps back to 59 and the whole character is left out.
        std::size_t n = limit;
        // Do not split a UTF-8 sequence.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s = s.substr(0, n);
    }
    std::string out;
    out.reserve(s.size() + 3);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // A line feed comes out as the four characters \x0A, which keeps a problem on one line.
        // With `asciiOnly`, bytes from 0x80 up are escaped too; the parser's and exceptions' texts
        // are shown that way.
        if (c < 0x20 || c == 0x7F || (asciiOnly && c >= 0x80)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    // The dots and the escapes come on top of `limit`, so the result can be longer than it.
    if (cut) out += "...";
    return out;
}

std::string inQuotes(std::string_view s) { return "'" + printable(s, kShownNameBytes, false) + "'"; }

std::string number(double d) { return formatNumber(d); }

// Words a value for the "not ..." end of a problem. Arrays and objects are only named and strings
// are cut, so a huge value can't flood the message.
std::string describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
        case json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
        case json::value_t::number_float: return number(v.get<double>());
        case json::value_t::string: return "the string " + inQuotes(v.get_ref<const std::string&>());
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "an unexpected value";
    }
}

std::string span(int from, int to) { return std::to_string(from) + "-" + std::to_string(to); }

// A JSON integer as a long long; values beyond it saturate (they fail every range check anyway).
std::optional<long long> integerOf(const json& v) {
    // Unsigned has to be tested first: the library's `is_number_integer` is true for unsigned
    // values as well, and reading one above LLONG_MAX as signed would turn it negative. A float
    // such as 3.0 gives nothing, so it is refused wherever a whole number is needed.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Builds the tree through SAX so that nesting depth is capped before anything
// deep exists, and so duplicate keys (which a plain parse silently collapses
// to the last one) are seen and reported. For a duplicate the first value wins.

struct PathStep {
    // `key` counts for a step into an object, `index` (from 0) for a step into an array; `isIndex`
    // tells which.
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};

// Noted while parsing and put into words later by `reportDuplicate`, because the names it quotes
// may stand further down in the file than the repeated key.
struct DuplicateKey {
    std::vector<PathStep> path;  // to the object holding the key
    std::string key;
};

// Grows `root` from the parser's events. `levels_` is the stack of containers still open; `key`
// chooses the slot in the top object, and the next value event fills it through `place`. Returning
// false from an event stops the parser, and `error` then holds the reason.
class TreeBuilder final : public nlohmann::json_sax<json> {
public:
    json root;
    std::vector<DuplicateKey> duplicates;
    std::string error;  // set when parsing stopped
    // Needed only for parser messages that don't name a line themselves.
    std::size_t errorPosition = 0;
    // Tells a depth stop from a syntax error, since the two are worded differently.
    bool tooDeep = false;

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool b) override { return put(json(b)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& s) override { return put(json(std::move(s))); }
    // Text input doesn't produce this event, but the interface requires the method.
    bool binary(binary_t&) override {
        error = "binary data is not allowed";
        return false;
    }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        Level& top = levels_.back();
        // `try_emplace` adds a null value for a new key and leaves the value of a known key alone,
        // which is how the first one wins.
        auto [it, fresh] = top.node->get_ref<json::object_t&>().try_emplace(std::move(k));
        if (fresh) {
            slot_ = &it->second;
        } else {
            // The parser will still deliver the repeated key's value, perhaps a whole object, so
            // it gets a slot of its own outside `root`. The level stack then works the same for
            // both cases.
            duplicates.push_back({pathToTop(), it->first});
            discarded_.emplace_back();  // deque: earlier slots stay valid
            slot_ = &discarded_.back();
        }
        top.key = &it->first;  // map keys stay put
        top.isArray = false;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        errorPosition = position;
        return false;
    }

private:
    // One open container. `key` or `index` describes the child last begun in it, which is what
    // `pathToTop` needs to name the way down.
    struct Level {
        // Points into `root` or `discarded_`. It stays valid because an array gets no further item
        // while one of its items is open, so the array can't move its contents under a deeper
        // level.
        json* node;
        // How the child being built is reached from node.
        const std::string* key = nullptr;
        std::size_t index = 0;
        bool isArray = false;
    };

    json* place(json v) {
        // With nothing open this is the document's outermost value.
        if (levels_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& top = levels_.back();
        if (top.node->is_array()) {
            // Read before the push, so it is the new item's own position: the third item gets 2
            // and is later shown as #3.
            top.index = top.node->size();
            top.isArray = true;
            top.node->push_back(std::move(v));
            return &top.node->back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    bool open(json v) {
        // Tested before the container is stored: with 64 levels open, the 65th is refused and
        // never becomes part of the tree.
        if (levels_.size() >= kMaxDepth) {
            tooDeep = true;
            error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // The pointer must be the one `place` returns: children belong in the stored container,
        // not in the local value that was moved from.
        json* node = place(std::move(v));
        levels_.push_back(Level{node});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }
    std::vector<PathStep> pathToTop() const {
        std::vector<PathStep> path;
        // The top level is left out because its `key` is the repeated key itself. For a label
        // defined twice, the open levels are the document, "clips", the clip and "labels", and the
        // first three give the path clips, clip type, labels.
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
            const Level& l = levels_[i];
            path.push_back(l.isArray ? PathStep{{}, l.index, true} : PathStep{*l.key, 0, false});
        }
        return path;
    }

    std::vector<Level> levels_;
    json* slot_ = nullptr;
    std::deque<json> discarded_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error ..." ->
// "line 1, column 6: syntax error ...", bounded and printable.
std::string plainParseError(const TreeBuilder& b, std::string_view text) {
    std::string_view msg = b.error;
    if (msg.starts_with("[json.exception.")) {
        const auto close = msg.find("] ");
        if (close != std::string_view::npos) msg.remove_prefix(close + 2);
    }
    // Messages of this form carry their line and column already, so cutting the 15 characters of
    // the opening is enough.
    if (msg.starts_with("parse error at ")) {
        msg.remove_prefix(15);
        return printable(msg, kShownErrorBytes, true);
    }
    if (msg.starts_with("parse error: ")) msg.remove_prefix(13);
    // Keeps the count inside the text, whatever position was reported.
    const std::size_t upto = std::min(b.errorPosition, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upto), '\n');
    return "line " + std::to_string(line) + ": " + printable(msg, kShownErrorBytes, true);
}

// ---------------------------------------------------------------------------
// Walking the tree of one file.

// A stretch of a clip's frames that labels and children count from: the whole
// clip, or one scene.
struct Region {
    // Opens each problem about this stretch, so the reader knows which scene's frame numbers are
    // meant.
    std::string prefix;  // "" or "scene 'X': "
    int first = 1;       // absolute frame of its frame 1
    int frames = 1;
    std::string lastFrame = "the last frame";
    // In a scene whose first frame is 11, relative frame 5 is absolute frame 15, since relative
    // frames also count from 1.
    int absolute(int relative) const { return first + relative - 1; }
};

using Keys = std::initializer_list<std::string_view>;

// The fields each kind of object may have. `checkKeys` reports others as unknown and prints the
// list, so a new field must be added here as well as where it is read.
const Keys kDocumentKeys = {"$schema", "clips"};
const Keys kClipKeys = {"frames", "labels", "children", "art", "hit", "scenes"};
const Keys kSceneKeys = {"name", "frames", "labels", "children"};
const Keys kChildKeys = {"name",   "type",   "frames",   "x",     "y",       "scale",
                         "scaleX", "scaleY", "rotation", "alpha", "visible", "keyframes"};
const Keys kKeyframeKeys = {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha"};
const Keys kArtKeys = {"frames", "drawing", "bounds"};
const Keys kHitKeys = {"rect", "ellipse"};

std::string keyList(Keys keys) {
    std::string s;
    for (std::string_view k : keys) {
        if (!s.empty()) s += ", ";
        s += k;
    }
    return s;
}

// An unset value means the field was absent or was refused. A placement then falls back to its
// default, while a keyframe leaves it unset.
struct Props {
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

// Checks one file's tree and adds its clips to `out_`, which already holds those of the files
// before it; that is how a type defined in two files is noticed. `out_` is a reference and must
// outlive the loader.
class FileLoader {
public:
    FileLoader(std::string file, LoadResult& out) : file_(std::move(file)), out_(out) {}

    void fileProblem(std::string message) { out_.problems.push_back({file_, "", std::move(message)}); }

    void load(const json& root, const std::vector<DuplicateKey>& duplicates) {
        // Done first, so that repeated keys are reported even when the document then turns out to
        // be unusable.
        for (const DuplicateKey& d : duplicates) reportDuplicate(root, d);
        if (!root.is_object()) {
            fileProblem("the top level must be an object holding \"clips\", not " + describe(root));
            return;
        }
        // `clip_` is still empty here, so these problems belong to the file and not to a clip.
        checkKeys(root, kDocumentKeys, "at the top level: ");
        // Editors find the file's schema here; it means nothing to the book.
        if (const auto schema = root.find("$schema"); schema != root.end() && !schema->is_string())
            fileProblem("\"$schema\" must be a string naming the files' JSON Schema, not " + describe(*schema));
        const auto clips = root.find("clips");
        if (clips == root.end()) {
            fileProblem("there is no \"clips\" object");
            return;
        }
        if (!clips->is_object()) {
            fileProblem("\"clips\" must be an object mapping clip types to definitions, not " + describe(*clips));
            return;
        }
        // The JSON object is a sorted map, so clips are loaded in order of type name and not as
        // the file lists them.
        for (const auto& [type, def] : clips->items()) loadClip(type, def);
    }

private:
    // ----- problems ---------------------------------------------------------

    void problem(std::string message) { out_.problems.push_back({file_, clip_, std::move(message)}); }

    // Names the place a path points at in words, using names found in the tree.
    void reportDuplicate(const json& root, const DuplicateKey& d) {
        const std::string key = inQuotes(d.key);
        if (d.path.empty()) {
            fileProblem("key " + key + " appears more than once at the top level (the first is used)");
            return;
        }
        // A path of just "clips" means the repeated key is itself a clip type, so the problem is
        // filed under that type.
        if (d.path.size() == 1 && !d.path[0].isIndex && d.path[0].key == "clips") {
            out_.problems.push_back({file_, printable(d.key, kShownNameBytes, false),
                                     "clip type is defined more than once in this file (the first is used)"});
            return;
        }
        std::string clip;
        // Grows from the outside in while `node` follows the path through the tree. A key "x"
        // repeated in the first keyframe of a child gives "child 'tail': keyframe #1: key 'x'
        // appears more than once (the first is used)".
        std::string where;
        const json* node = &root;
        std::string parentKey;
        for (std::size_t i = 0; i < d.path.size(); ++i) {
            const PathStep& step = d.path[i];
            // Stays null when the step isn't in the tree. That can happen for a repeated key
            // inside a discarded value, whose path is looked up under the first value instead; the
            // place is then named by number only.
            const json* next = nullptr;
            if (step.isIndex) {
                if (node && node->is_array() && step.index < node->size()) next = &(*node)[step.index];
                const std::string n = std::to_string(step.index + 1);
                const json* nm = (next && next->is_object() && next->contains("name")) ? &(*next)["name"] : nullptr;
                const std::string named = (nm && nm->is_string()) ? inQuotes(nm->get_ref<const std::string&>()) : "";
                if (parentKey == "scenes")
                    where += named.empty() ? "scene #" + n + ": " : "scene " + named + ": ";
                else if (parentKey == "children")
                    where += named.empty() ? "child #" + n + ": " : "child " + named + ": ";
                else if (parentKey == "keyframes")
                    where += "keyframe #" + n + ": ";
                else if (parentKey == "art")
                    where += "art #" + n + ": ";
                else
                    where += "'" + printable(parentKey, kShownNameBytes, false) + "' item #" + n + ": ";
            } else {
                if (node && node->is_object()) {
                    const auto it = node->find(step.key);
                    if (it != node->end()) next = &*it;
                }
                // The step right below "clips" is the clip type, which goes into the problem's own
                // field rather than into `where`.
                if (i == 1 && d.path[0].key == "clips") clip = printable(step.key, kShownNameBytes, false);
                // Remembered for the next step: an index means a scene, a child or a keyframe
                // depending on the list it lies in.
                parentKey = step.key;
            }
            node = next;
        }
        const PathStep& last = d.path.back();
        std::string message;
        // The keys of a "labels" object are label names, so here the repeated key is called a
        // label.
        if (!last.isIndex && last.key == "labels") {
            message = where + "label " + key + " is defined more than once (the first is used)";
        } else {
            message = where + "key " + key + " appears more than once";
            // Inside a clip's own object or a named array item the place is already said.
            if (d.path.size() > 2 && !last.isIndex)
                message += " in '" + printable(last.key, kShownNameBytes, false) + "'";
            message += " (the first is used)";
        }
        out_.problems.push_back({file_, clip, message});
    }

    void checkKeys(const json& obj, Keys allowed, const std::string& where) {
        for (const auto& [k, v] : obj.items()) {
            if (std::find(allowed.begin(), allowed.end(), std::string_view(k)) == allowed.end())
                problem(where + "unknown field " + inQuotes(k) + " (expected one of: " + keyList(allowed) + ")");
        }
    }

    // ----- values -----------------------------------------------------------

    template <class What>
    std::optional<std::string> name(const json& v, What&& what) {
        if (v.is_string()) return name(v.get_ref<const std::string&>(), what);
        problem(what() + " must be a string, not " + describe(v));
        return std::nullopt;
    }

    // `what` is a callable and not a string, so its text is put together only when there is a
    // problem to report.
    template <class What>
    std::optional<std::string> name(const std::string& s, What&& what) {
        if (s.empty()) {
            problem(what() + " must not be empty");
            return std::nullopt;
        }
        if (s.size() > kMaxNameBytes) {
            problem(what() + " " + inQuotes(s) + " is longer than " + std::to_string(kMaxNameBytes) + " bytes");
            return std::nullopt;
        }
        if (std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            problem(what() + " " + inQuotes(s) + " contains control characters");
            return std::nullopt;
        }
        return s;
    }

    template <class What>
    std::optional<int> frameCount(const json& v, What&& what) {
        const auto n = integerOf(v);
        // Also makes the cast below sound: a saturated value is far above the limit and ends here.
        if (!n || *n < 1 || *n > kMaxFrames) {
            problem(what() + " must be a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                    describe(v));
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    // A frame position inside a region, as the author wrote it (region-relative).
    template <class What>
    std::optional<int> frameIn(const json& v, const Region& r, What&& what) {
        const auto n = integerOf(v);
        if (!n) {
            problem(r.prefix + what() + " must be a whole frame number, not " + describe(v));
            return std::nullopt;
        }
        if (*n < 1) {
            problem(r.prefix + what() + " at frame " + describe(v) + " is before the first frame (1)");
            return std::nullopt;
        }
        // The text shows `v` and not `*n`, because `*n` may have been saturated and would print a
        // number the file doesn't contain.
        if (*n > r.frames) {
            problem(r.prefix + what() + " at frame " + describe(v) + " is past " + r.lastFrame + " (" +
                    std::to_string(r.frames) + ")");
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    // "frames": [from, to] inside a region, region-relative.
    template <class What>
    std::optional<std::pair<int, int>> spanIn(const json& v, const Region& r, What&& what) {
        auto field = [&] { return r.prefix + what() + "'frames' "; };
        // Accepts any two numbers, so that [1.5, 3] gets past this general message and is told
        // below that it needs whole frame numbers.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            problem(field() + "must be [from, to], not " +
                    (!v.is_array()   ? describe(v)
                     : v.size() == 2 ? "[" + describe(v[0]) + ", " + describe(v[1]) + "]"
                                     : "an array of " + std::to_string(v.size()) + " items"));
            return std::nullopt;
        }
        const auto from = integerOf(v[0]);
        const auto to = integerOf(v[1]);
        auto shown = [&] { return field() + "[" + describe(v[0]) + ", " + describe(v[1]) + "] "; };
        if (!from || !to) {
            problem(shown() + "must hold whole frame numbers");
            return std::nullopt;
        }
        if (*from < 1) {
            problem(shown() + "starts before the first frame (1)");
            return std::nullopt;
        }
        if (*to > r.frames) {
            problem(shown() + "runs past " + r.lastFrame + " (" + std::to_string(r.frames) + ")");
            return std::nullopt;
        }
        if (*from > *to) {
            problem(shown() + "ends before it starts");
            return std::nullopt;
        }
        // The three checks together give 1 <= from <= to <= r.frames, so both casts fit. Both ends
        // belong to the span: [4, 4] is one frame.
        return std::pair{static_cast<int>(*from), static_cast<int>(*to)};
    }

    template <class What>
    std::optional<double> numberIn(const json& v, double lo, double hi, What&& what) {
        if (!v.is_number()) {
            problem(what() + " must be a number, not " + describe(v));
            return std::nullopt;
        }
        const double d = v.get<double>();
        // Finiteness needs its own test, because NaN compares false with both limits and would
        // pass. The limits themselves are allowed.
        if (!std::isfinite(d) || d < lo || d > hi) {
            problem(what() + " must be between " + number(lo) + " and " + number(hi) + ", not " + describe(v));
            return std::nullopt;
        }
        return d;
    }

    // [x, y, w, h]; w and h must be > 0 (or >= 0 when empty is allowed).
    template <class What>
    std::optional<Rect> rect(const json& v, bool allowEmpty, What&& what) {
        if (!v.is_array() || v.size() != 4) {
            problem(what() + " must be [x, y, width, height], not " + describe(v));
            return std::nullopt;
        }
        double parts[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // The first bad item ends the reading, so one rectangle yields one problem.
            const auto d = numberIn(v[i], -kMaxMagnitude, kMaxMagnitude,
                                    [&] { return what() + " item " + std::to_string(i + 1); });
            if (!d) return std::nullopt;
            parts[i] = *d;
        }
        // Drawing bounds may be empty, a hit shape may not: [0, 0, 0, 10] passes as bounds and
        // fails as a hit area.
        const bool bad = allowEmpty ? (parts[2] < 0 || parts[3] < 0) : (parts[2] <= 0 || parts[3] <= 0);
        if (bad) {
            problem(what() + " has width " + number(parts[2]) + " and height " + number(parts[3]) +
                    (allowEmpty ? "; neither may be negative" : "; both must be greater than 0"));
            return std::nullopt;
        }
        return Rect{parts[0], parts[1], parts[2], parts[3]};
    }

    // Reads the fields that placements and keyframes have in common. A bad value costs only that
    // field: it is reported and left unset, and the others still count.
    Props props(const json& obj, const std::string& where) {
        Props p;
        auto read = [&](const char* key, double lo, double hi) -> std::optional<double> {
            const auto it = obj.find(key);
            if (it == obj.end()) return std::nullopt;
            return numberIn(*it, lo, hi, [&] { return where + "'" + key + "'"; });
        };
        p.x = read("x", -kMaxMagnitude, kMaxMagnitude);
        p.y = read("y", -kMaxMagnitude, kMaxMagnitude);
        p.rotation = read("rotation", -kMaxMagnitude, kMaxMagnitude);
        p.alpha = read("alpha", 0, 1);
        p.scaleX = read("scaleX", -kMaxMagnitude, kMaxMagnitude);
        p.scaleY = read("scaleY", -kMaxMagnitude, kMaxMagnitude);
        // One 'scale' fills both axes. Next to 'scaleX' or 'scaleY' it isn't read at all, so a bad
        // value in it goes unmentioned. With 'scaleX' alone, `scaleY` stays unset.
        if (obj.contains("scale")) {
            if (obj.contains("scaleX") || obj.contains("scaleY")) {
                problem(where + "give either 'scale' or 'scaleX'/'scaleY', not both ('scale' is ignored)");
            } else if (const auto s = read("scale", -kMaxMagnitude, kMaxMagnitude)) {
                p.scaleX = p.scaleY = s;
            }
        }
        return p;
    }

    // ----- clips ------------------------------------------------------------

    void loadClip(const std::string& type, const json& v) {
        // Has to come first, because `problem` files what it reports under `clip_`.
        clip_ = printable(type, kShownNameBytes, false);
        ClipDef def;
        def.type = type;
        def.file = file_;
        // Built before looking for an earlier definition, so the faults of a definition that will
        // be ignored are still reported.
        const bool usable = buildClip(type, v, def);
        if (!usable) {
            // Remembered so that clips using this type aren't told that no file defines it.
            // `emplace` keeps the first file when the type fails in several.
            out_.skipped.emplace(type, file_);
            return;
        }
        // The definition loaded first wins, so between files the order in which they are loaded
        // decides.
        if (const ClipDef* earlier = out_.library.find(type)) {
            problem("clip type is already defined in " + earlier->file + " (this definition is ignored)");
            return;
        }
        // A definition that was skipped still claims its name: a later one is refused even if
        // nothing is wrong with it.
        if (const auto it = out_.skipped.find(type); it != out_.skipped.end()) {
            problem("clip type is already defined in " + it->second + " (this definition is ignored)");
            return;
        }
        out_.library.add(std::move(def));
    }

    // False when the clip's frame layout cannot be established.
    bool buildClip(const std::string& type, const json& v, ClipDef& def) {
        // JSON allows "" as a key, so an empty type name can get this far.
        if (type.empty()) {
            problem("a clip type name must not be empty");
            return false;
        }
        if (type.size() > kMaxNameBytes ||
            std::any_of(type.begin(), type.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            problem("a clip type name must be at most " + std::to_string(kMaxNameBytes) +
                    " bytes without control characters");
            return false;
        }
        if (!v.is_object()) {
            problem("a clip must be an object, not " + describe(v));
            return false;
        }
        checkKeys(v, kClipKeys, "");
        const bool hasFrames = v.contains("frames");
        const bool hasScenes = v.contains("scenes");
        if (hasFrames && hasScenes) {
            problem("has both 'frames' and 'scenes'; give one or the other");
            return false;
        }
        if (!hasFrames && !hasScenes) {
            problem("has neither 'frames' nor 'scenes'");
            return false;
        }

        // One entry for the whole clip, or one per scene, so labels and children are read by the
        // same code in both cases.
        std::vector<Region> regions;
        if (hasFrames) {
            const auto frames = frameCount(v["frames"], [] { return std::string("'frames'"); });
            if (!frames) return false;
            def.frames = *frames;
            regions.push_back(Region{"", 1, *frames});
        } else {
            if (!scenes(v["scenes"], def, regions)) return false;
            // Only reported: the loop below looks for labels and children inside the scenes, so
            // these are never read.
            for (const char* misplaced : {"labels", "children"})
                if (v.contains(misplaced))
                    problem(std::string("'") + misplaced +
                            "' goes inside each scene when the clip has 'scenes' (ignored)");
        }

        for (std::size_t i = 0; i < regions.size(); ++i) {
            // A scene that can't be used makes `scenes` return false, so none has been left out
            // here and `regions[i]` matches item `i` of the array.
            const json& holder = hasFrames ? v : v["scenes"][i];
            if (const auto it = holder.find("labels"); it != holder.end()) labels(*it, regions[i], def.labels);
            if (const auto it = holder.find("children"); it != holder.end()) children(*it, regions[i], def.children);
        }
        // Art counts its frames from the start of the clip even when the clip has scenes, unlike
        // labels and children.
        const Region whole{"", 1, def.frames};
        if (const auto it = v.find("art"); it != v.end()) art(*it, whole, def.art);
        if (const auto it = v.find("hit"); it != v.end()) hit(*it, def.hit);
        return true;
    }

    // Lays the scenes end to end: scenes of 10 and 20 frames begin at frames 1 and 11, and the
    // clip gets 30 frames. Returns false when the clip has to be skipped.
    bool scenes(const json& v, ClipDef& def, std::vector<Region>& regions) {
        if (!v.is_array() || v.empty()) {
            problem("'scenes' must be a non-empty array, not " +
                    (v.is_array() ? std::string("an empty one") : describe(v)));
            return false;
        }
        bool ok = true;
        long long total = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& s = v[i];
            const std::string label = "scene #" + std::to_string(i + 1);
            if (!s.is_object()) {
                problem(label + " must be an object, not " + describe(s));
                // The loop goes on after a bad scene so that one load reports the faults of the
                // others too. The result can't be used any more, because the start of each later
                // scene depends on this one's length.
                ok = false;
                continue;
            }
            std::optional<std::string> sceneName;
            if (!s.contains("name"))
                problem(label + " has no 'name'");
            else
                sceneName = name(s["name"], [&] { return label + ": 'name'"; });
            const std::string shown = sceneName ? "scene " + inQuotes(*sceneName) : label;
            checkKeys(s, kSceneKeys, shown + ": ");
            std::optional<int> frames;
            if (!s.contains("frames"))
                problem(shown + " has no 'frames'");
            else
                frames = frameCount(s["frames"], [&] { return shown + ": 'frames'"; });
            if (!sceneName || !frames) {
                ok = false;
                continue;
            }
            def.scenes.push_back(SceneDef{*sceneName, static_cast<int>(total) + 1, *frames});
            regions.push_back(Region{shown + ": ", static_cast<int>(total) + 1, *frames, "the scene's last frame"});
            total += *frames;
            // Tested after each scene: before adding, the total is at most 100000, so it can't
            // pass 200000 and the casts above always fit.
            if (total > kMaxFrames) {
                problem("the scenes add up to more than " + std::to_string(kMaxFrames) + " frames");
                return false;
            }
        }
        def.frames = static_cast<int>(total);
        return ok;
    }

    void labels(const json& v, const Region& r, std::vector<LabelDef>& out) {
        if (!v.is_object()) {
            problem(r.prefix + "'labels' must be an object mapping names to frames, not " + describe(v));
            return;
        }
        // Starts empty for each region. Two scenes can therefore both have a label on their own
        // frame 1, which are different absolute frames.
        std::map<int, std::string> byFrame;
        // Items come sorted by name, so of two labels on one frame the first by name is kept,
        // whichever the file lists first.
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            const json& frameValue = item.value();
            const auto labelName = name(key, [&] { return r.prefix + "a label name"; });
            if (!labelName) continue;
            const auto frame = frameIn(frameValue, r, [&] { return "label " + inQuotes(key); });
            if (!frame) continue;
            const auto [it, fresh] = byFrame.emplace(*frame, key);
            if (!fresh) {
                problem(r.prefix + "labels " + inQuotes(it->second) + " and " + inQuotes(key) + " are both on frame " +
                        std::to_string(*frame) + " (the current label would be ambiguous; " + inQuotes(key) +
                        " is dropped)");
                continue;
            }
            // From here on frames are absolute; the problems above use the numbers as written in
            // the file.
            out.push_back(LabelDef{key, r.absolute(*frame)});
        }
    }

    void children(const json& v, const Region& r, std::vector<Placement>& out) {
        if (!v.is_array()) {
            problem(r.prefix + "'children' must be an array, not " + describe(v));
            return;
        }
        std::map<std::string, std::vector<std::pair<int, int>>> spansByName;  // kept, region-relative
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& c = v[i];
            std::string label = "child #" + std::to_string(i + 1);
            if (!c.is_object()) {
                problem(r.prefix + label + " must be an object, not " + describe(c));
                continue;
            }
            std::optional<std::string> instance;
            if (!c.contains("name"))
                problem(r.prefix + label + " has no 'name' (dropped)");
            else
                instance = name(c["name"], [&] { return r.prefix + label + ": 'name'"; });
            if (instance) label = "child " + inQuotes(*instance);
            const std::string where = r.prefix + label + ": ";
            checkKeys(c, kChildKeys, where);
            // Left until after `checkKeys`, so a child without a usable name still has its unknown
            // fields reported.
            if (!instance) continue;
            if (!c.contains("type")) {
                problem(r.prefix + label + " has no 'type' (dropped)");
                continue;
            }
            const auto type = name(c["type"], [&] { return where + "'type'"; });
            if (!type) continue;
            // Without 'frames' the child is there for the whole region.
            std::pair<int, int> s{1, r.frames};
            if (c.contains("frames")) {
                const auto given = spanIn(c["frames"], r, [&] { return label + ": "; });
                // A bad span drops the child. Keeping it with the default span would show it on
                // frames it wasn't meant for.
                if (!given) continue;
                s = *given;
            }

            Placement p;
            p.instance = *instance;
            p.type = *type;
            p.from = r.absolute(s.first);
            p.to = r.absolute(s.second);
            const Props pr = props(c, where);
            // `value_or` with the field itself keeps the default that `Placement` starts with when
            // the file gives no usable value.
            p.x = pr.x.value_or(p.x);
            p.y = pr.y.value_or(p.y);
            p.scaleX = pr.scaleX.value_or(p.scaleX);
            p.scaleY = pr.scaleY.value_or(p.scaleY);
            p.rotation = pr.rotation.value_or(p.rotation);
            p.alpha = pr.alpha.value_or(p.alpha);
            if (const auto it = c.find("visible"); it != c.end()) {
                if (it->is_boolean())
                    p.visible = it->get<bool>();
                else
                    problem(where + "'visible' must be true or false, not " + describe(*it));
            }
            if (const auto it = c.find("keyframes"); it != c.end()) keyframes(*it, r, s, where, p.keyframes);

            // The overlap test comes after the other reasons to drop a child, so a child that was
            // dropped leaves no span behind to clash with a later one of the same name.
            auto& kept = spansByName[*instance];
            // Both ends belong to a span, so two overlap when each starts no later than the other
            // ends: 1-10 and 10-20 share frame 10, while 1-9 and 10-20 may both stay.
            const auto clash = std::find_if(kept.begin(), kept.end(), [&](const std::pair<int, int>& k) {
                return s.first <= k.second && k.first <= s.second;
            });
            if (clash != kept.end()) {
                problem(r.prefix + "two children named " + inQuotes(*instance) + " overlap: frames " +
                        span(clash->first, clash->second) + " and " + span(s.first, s.second) +
                        " (the later one is dropped)");
                continue;
            }
            kept.push_back(s);
            out.push_back(std::move(p));
        }
    }

    void keyframes(const json& v, const Region& r, std::pair<int, int> s, const std::string& where,
                   std::vector<Keyframe>& out) {
        if (!v.is_array()) {
            problem(where + "'keyframes' must be an array, not " + describe(v));
            return;
        }
        // Frames count from 1, so 0 lets the first keyframe through wherever it is.
        int previous = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& k = v[i];
            const std::string label = where + "keyframe #" + std::to_string(i + 1);
            if (!k.is_object()) {
                problem(label + " must be an object, not " + describe(k));
                continue;
            }
            checkKeys(k, kKeyframeKeys, label + ": ");
            if (!k.contains("frame")) {
                problem(label + " has no 'frame' (dropped)");
                continue;
            }
            const auto f = integerOf(k["frame"]);
            if (!f) {
                problem(label + ": 'frame' must be a whole frame number, not " + describe(k["frame"]));
                continue;
            }
            // `s` and the frame are both relative to the region here; `absolute` is applied only
            // when the keyframe is stored.
            if (*f < s.first || *f > s.second) {
                problem(label + " at frame " + describe(k["frame"]) + " is outside the child's frames " +
                        span(s.first, s.second) + " (dropped)");
                continue;
            }
            if (*f <= previous) {
                problem(label + " at frame " + std::to_string(*f) +
                        " does not come after the previous keyframe (frame " + std::to_string(previous) +
                        "); keyframes must be in increasing frame order (dropped)");
                continue;
            }
            // Moves on only for a keyframe that passed the checks above. After frame 5, both 3 and
            // 4 are dropped, since each is compared with 5. The cast fits because the frame lies
            // inside `s`.
            previous = static_cast<int>(*f);
            const Props pr = props(k, label + ": ");
            Keyframe kf;
            kf.frame = r.absolute(previous);
            // Copied as they are, set or unset: a keyframe that gives only 'x' makes no statement
            // about the other properties.
            kf.x = pr.x;
            kf.y = pr.y;
            kf.scaleX = pr.scaleX;
            kf.scaleY = pr.scaleY;
            kf.rotation = pr.rotation;
            kf.alpha = pr.alpha;
            out.push_back(kf);
        }
    }

    void art(const json& v, const Region& whole, std::vector<ArtSpan>& out) {
        if (!v.is_array()) {
            problem("'art' must be an array, not " + describe(v));
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& a = v[i];
            const std::string label = "art #" + std::to_string(i + 1);
            if (!a.is_object()) {
                problem(label + " must be an object, not " + describe(a));
                continue;
            }
            checkKeys(a, kArtKeys, label + ": ");
            // This name hides the helper `span` for the rest of the loop. Without 'frames' the
            // drawing covers the whole clip. Spans aren't compared with each other, so they may
            // overlap, and they are kept in file order.
            ArtSpan span;
            span.from = 1;
            span.to = whole.frames;
            if (a.contains("frames")) {
                const auto s = spanIn(a["frames"], whole, [&] { return label + ": "; });
                if (!s) continue;
                span.from = s->first;
                span.to = s->second;
            }
            if (!a.contains("drawing")) {
                problem(label + " has no 'drawing' (dropped)");
                continue;
            }
            const auto drawing = name(a["drawing"], [&] { return label + ": 'drawing'"; });
            if (!drawing) continue;
            // The permitted set has no '.', '/' or '\', so a drawing name can carry neither a
            // folder nor an extension.
            const bool plain = std::all_of(drawing->begin(), drawing->end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-';
            });
            if (!plain) {
                problem(label + ": 'drawing' " + inQuotes(*drawing) +
                        " may only use letters, digits, '_' and '-' (it names a file)");
                continue;
            }
            span.drawing = *drawing;
            if (a.contains("bounds")) {
                const auto b = rect(a["bounds"], true, [&] { return label + ": 'bounds'"; });
                // Bad bounds drop the whole entry, not only its bounds.
                if (!b) continue;
                span.bounds = *b;
            }
            out.push_back(std::move(span));
        }
    }

    void hit(const json& v, HitShape& out) {
        if (!v.is_object()) {
            problem("'hit' must be an object like {\"rect\": [x, y, w, h]}, not " + describe(v));
            return;
        }
        checkKeys(v, kHitKeys, "'hit': ");
        const bool isRect = v.contains("rect");
        const bool isEllipse = v.contains("ellipse");
        // Equal means both are given or neither is.
        if (isRect == isEllipse) {
            problem("'hit' needs exactly one of 'rect' or 'ellipse'");
            return;
        }
        const auto area = rect(isRect ? v["rect"] : v["ellipse"], false,
                               [&] { return std::string(isRect ? "'hit' rect" : "'hit' ellipse"); });
        // After any problem here `out` is left as it was, and the clip is still loaded.
        if (!area) return;
        out.kind = isRect ? HitShape::Kind::rect : HitShape::Kind::ellipse;
        out.area = *area;
    }

    std::string file_;
    LoadResult& out_;
    std::string clip_;  // the clip being loaded, as shown in problems
};

bool containsSkipped(const LoadResult& r, std::string_view type) { return r.skipped.find(type) != r.skipped.end(); }

// Drops children whose type isn't in the library and reports those that no file tried to define.
// Run first, so the later checks count only children that can be made.
void dropUnknownTypes(LoadResult& r) {
    std::vector<ClipDef> changed;
    for (const auto& [type, clip] : r.library.clips()) {
        bool any = false;
        for (const Placement& p : clip.children) {
            if (r.library.find(p.type)) continue;
            any = true;
            // A type that was defined but skipped has had its problems reported already.
            if (!containsSkipped(r, p.type))
                r.problems.push_back({clip.file, printable(type, kShownNameBytes, false),
                                      "child " + inQuotes(p.instance) + " has type " + inQuotes(p.type) +
                                          ", which no timeline file defines"});
        }
        if (!any) continue;
        // Edited as a copy and added after the loop, so the library isn't changed while it is
        // being walked.
        ClipDef copy = clip;
        std::erase_if(copy.children, [&](const Placement& p) { return !r.library.find(p.type); });
        changed.push_back(std::move(copy));
    }
    for (ClipDef& c : changed) r.library.add(std::move(c));
}

// Only reports; the scenes stay. `reported` keeps it to one problem per name: of three scenes
// called the same, the second triggers it and the third doesn't.
void reportDuplicateScenes(LoadResult& r) {
    for (const auto& [type, clip] : r.library.clips()) {
        std::set<std::string_view> seen, reported;
        for (const SceneDef& s : clip.scenes) {
            if (!seen.insert(s.name).second && reported.insert(s.name).second)
                r.problems.push_back({clip.file, printable(type, kShownNameBytes, false),
                                      "scene name " + inQuotes(s.name) + " is used more than once"});
        }
    }
}

// Depth-first search over "contains a child of type" edges; each edge that
// closes a cycle is reported once and its children dropped, which leaves the
// graph acyclic.
void breakCycles(LoadResult& r) {
    // `fresh` is a type not yet reached, `open` one on the current path, `done` one whose children
    // have been followed to the end. `fresh` must stay first, because a type that `marks` hasn't
    // seen starts as value zero.
    enum class Mark { fresh, open, done };
    std::map<std::string_view, Mark> marks;
    // One clip on the current path, with the child to look at next and the child types already
    // tried from it. Ten children of the same type are one edge, so a cycle through them is
    // reported once.
    struct Step {
        const ClipDef* clip;
        std::size_t next = 0;
        std::set<std::string_view> seen;
    };
    // Collected and applied at the end, because the stack and `marks` point into the library while
    // the search runs.
    std::vector<std::pair<std::string, std::string>> cut;  // (container, contained type)
    for (const auto& [type, clip] : r.library.clips()) {
        if (marks[type] != Mark::fresh) continue;
        std::vector<Step> stack;
        stack.push_back(Step{&clip, 0, {}});
        marks[type] = Mark::open;
        while (!stack.empty()) {
            Step& top = stack.back();
            if (top.next == top.clip->children.size()) {
                marks[top.clip->type] = Mark::done;
                stack.pop_back();
                continue;
            }
            // Advanced before anything is pushed, so that the search goes on with the following
            // child when it comes back to this clip.
            const Placement& p = top.clip->children[top.next++];
            if (!top.seen.insert(p.type).second) continue;
            const ClipDef* inner = r.library.find(p.type);
            if (!inner) continue;
            Mark& m = marks[inner->type];
            // `inner` is on the stack, so there is already a way from it down to `top`, and this
            // child closes the ring.
            if (m == Mark::open) {
                std::string cycle;
                bool on = false;
                // The clips before `inner` only lead to the cycle and are left out. With A, B and
                // C on the stack and C holding a B, the text is "B -> C -> B".
                for (const Step& s : stack) {
                    on = on || s.clip == inner;
                    if (on) cycle += printable(s.clip->type, kShownNameBytes, false) + " -> ";
                }
                cycle += printable(inner->type, kShownNameBytes, false);
                r.problems.push_back({top.clip->file, printable(top.clip->type, kShownNameBytes, false),
                                      "child " + inQuotes(p.instance) + " of type " + inQuotes(p.type) +
                                          " closes the cycle " + cycle +
                                          ": a clip containing itself would be instantiated forever (dropped)"});
                cut.emplace_back(top.clip->type, p.type);
            } else if (m == Mark::fresh) {
                m = Mark::open;
                stack.push_back(Step{inner, 0, {}});  // `top` is not used past this point
            }
        }
    }
    for (const auto& edge : cut) {
        const std::string& contained = edge.second;
        // Fetched anew for each edge, because one container can lose several types and the copy
        // must already lack those cut before.
        ClipDef copy = *r.library.find(edge.first);
        // Removes each child of that type from the container, not only the one named in the
        // problem.
        std::erase_if(copy.children, [&](const Placement& p) { return p.type == contained; });
        r.library.add(std::move(copy));
    }
}

// How many instances one instance of each type brings onto the stage (its
// children, theirs and so on), every placement of a scene counted as present
// at once. A type past the limit in one of its scenes is reported, naming the
// scene when it has names, and its children are dropped, so a few lines of
// nesting cannot ask for millions of clips. Types are visited children first
// (the graph is acyclic by now), each once.
void limitInstances(LoadResult& r) {
    constexpr std::uint64_t kCap = kMaxInstancesPerScene + 1;  // saturated counts stay exact up to the limit
    // The finished count for each type, not including the clip itself. Being in the map also marks
    // a type as visited.
    std::map<std::string_view, std::uint64_t> below;
    std::vector<std::string> refused;
    // Instances one instance of `clip` brings, its children's counts known.
    // Placements lie within one scene each; scenes are in frame order.
    auto count = [&](const ClipDef& clip, const SceneDef*& worst) {
        std::vector<std::uint64_t> perScene(clip.scenes.size(), 0);
        for (const Placement& p : clip.children) {
            const auto it = below.find(p.type);
            if (it == below.end()) continue;
            // Finds the first scene that starts after the child does; the scene before it holds
            // the child. With scenes starting at frames 1 and 11, a child from frame 10 gets index
            // 0 and one from frame 11 gets index 1.
            const auto after = std::upper_bound(clip.scenes.begin(), clip.scenes.end(), p.from,
                                                [](int f, const SceneDef& sc) { return f < sc.first; });
            const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - clip.scenes.begin() - 1, 0));
            // A child counts as itself plus what it brings: a type with 4 instances below it adds
            // 5. Cutting at `kCap` after each addition keeps nested multiples from overflowing.
            perScene[at] = std::min(kCap, perScene[at] + 1 + it->second);
        }
        // Scenes aren't added together; the fullest one decides.
        std::uint64_t most = 0;
        for (std::size_t i = 0; i < perScene.size(); ++i)
            if (perScene[i] > most) most = perScene[i], worst = &clip.scenes[i];
        return most;
    };
    for (const auto& [type, clip] : r.library.clips()) {
        if (below.count(type)) continue;
        // An explicit stack, so a long chain of nested types uses heap memory and not the call
        // stack.
        std::vector<std::pair<const ClipDef*, std::size_t>> stack{{&clip, 0}};
        while (!stack.empty()) {
            // These refer into the top entry, and `emplace_back` below may move the stack's
            // storage, so neither may be used after it; hence the `continue`.
            auto& [def, next] = stack.back();
            if (next < def->children.size()) {
                const ClipDef* inner = r.library.find(def->children[next++].type);
                // This would never finish on a cycle, since a type still on the stack isn't in
                // `below` and would be pushed again. `breakCycles` has to run first.
                if (inner && !below.count(inner->type)) stack.emplace_back(inner, 0);
                continue;
            }
            const SceneDef* worst = nullptr;
            std::uint64_t n = count(*def, worst);
            if (n > kMaxInstancesPerScene) {
                const std::string where =
                    worst && !worst->name.empty() ? " in scene " + inQuotes(worst->name) : std::string();
                r.problems.push_back({def->file, printable(def->type, kShownNameBytes, false),
                                      "one instance brings more than " + std::to_string(kMaxInstancesPerScene) +
                                          " instances" + where +
                                          " with it (its children, theirs and so on), the limit: its children "
                                          "are dropped"});
                refused.push_back(def->type);
                // Its children are about to go, so containers of this type must count only the
                // clip itself. Otherwise one oversized type would get the clips that use it
                // refused as well.
                n = 0;
            }
            below[def->type] = n;
            stack.pop_back();
        }
    }
    // Applied after the walk, which holds pointers and views into the library.
    for (const std::string& type : refused) {
        ClipDef copy = *r.library.find(type);
        copy.children.clear();
        r.library.add(std::move(copy));
    }
}

}  // namespace

// Loads one file's text into `into`, next to what is already there. Types, cycles and instance
// counts across files are left to `validateLibrary`.
void loadTimelineText(std::string_view text, std::string_view fileName, LoadResult& into) {
    FileLoader loader(printable(fileName, 1000, false), into);
    try {
        // Refused before parsing, so an oversized text never becomes a tree. The shift by 20 turns
        // bytes into MiB.
        if (text.size() > kMaxTimelineBytes) {
            loader.fileProblem("the file is " + std::to_string(text.size()) + " bytes, larger than the limit of " +
                               std::to_string(kMaxTimelineBytes >> 20) + " MiB");
            return;
        }
        TreeBuilder builder;
        // The last two arguments make text after the closing brace an error and refuse comments.
        if (!json::sax_parse(text, &builder, json::input_format_t::json, true, false)) {
            if (builder.tooDeep)
                loader.fileProblem("not a timeline: values are " + builder.error);
            else
                loader.fileProblem("not valid JSON: " + plainParseError(builder, text));
            return;
        }
        loader.load(builder.root, builder.duplicates);
    } catch (const std::exception& e) {
        // Clips added before the exception stay in the library; the problem tells that the file
        // was not read to its end.
        loader.fileProblem(std::string("could not be loaded: ") + printable(e.what(), kShownErrorBytes, true));
    } catch (...) {
        loader.fileProblem("could not be loaded");
    }
}

// The order matters: instances can be counted only once the cycles are gone, and each step works
// on the children that the steps before it left.
void validateLibrary(LoadResult& r) {
    try {
        dropUnknownTypes(r);
        reportDuplicateScenes(r);
        breakCycles(r);
        limitInstances(r);
    } catch (const std::exception& e) {
        // A step that throws also ends the ones after it. The problem belongs to no file or clip,
        // so both names are empty.
        r.problems.push_back({"", "", std::string("the library could not be checked: ") + e.what()});
    }
}

std::vector<TimelineFile> listTimelineFiles(const std::filesystem::path& dir, std::vector<AssetProblem>& problems) {
    std::vector<TimelineFile> files;
    const std::string shownDir = printable(dir.generic_string(), 1000, false);
    // The error-code forms are used here so that an unreadable folder becomes a problem instead of
    // an exception.
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (!fs::exists(st)) {
        problems.push_back({shownDir, "", "the timelines folder does not exist"});
        return files;
    }
    if (!fs::is_directory(st)) {
        problems.push_back({shownDir, "", "the timelines folder is not a folder"});
        return files;
    }
    // Subfolders are searched too; one that may not be opened is passed over without a problem.
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    while (!ec && it != fs::recursive_directory_iterator()) {
        // Separate from `ec`: a single entry whose kind can't be read is left out, while the loop
        // over the others goes on.
        std::error_code fileEc;
        const fs::path& path = it->path();
        // Only the schema directly in `dir` is left out. A file of that name in a subfolder is
        // loaded as a timeline.
        const bool schema = path.filename() == kTimelineSchemaFile && path.parent_path() == dir;
        if (path.extension() == ".json" && !schema && it->is_regular_file(fileEc)) {
            std::string shown = path.lexically_relative(dir).generic_string();
            if (shown.empty()) shown = path.generic_string();
            files.push_back({path, printable(shown, 1000, false)});
        }
        // On an error the loop ends, the files found so far are kept, and the problem below says
        // that the list is incomplete.
        it.increment(ec);
    }
    if (ec) problems.push_back({shownDir, "", "the timelines folder could not be listed: " + ec.message()});
    // Folders are listed in no fixed order. Sorting makes the load order, and with it which of two
    // definitions of a type wins, the same on each run.
    std::sort(files.begin(), files.end(), [](const TimelineFile& a, const TimelineFile& b) { return a.path < b.path; });
    return files;
}

// Returns the reason for a failure, or an empty string when `text` holds the file.
std::string readTimelineFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return "could not be read: " + ec.message();
    // Checked before the buffer is made, so the size of a huge file is never allocated.
    if (size > kMaxTimelineBytes)
        return "the file is " + std::to_string(size) + " bytes, larger than the limit of " +
               std::to_string(kMaxTimelineBytes >> 20) + " MiB";
    std::ifstream in(path, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may have become shorter since its size was read; then fewer bytes arrive and it
    // counts as unreadable. An empty file passes here and fails later as invalid JSON.
    if (!in || in.gcount() != static_cast<std::streamsize>(text.size())) return "could not be read";
    return {};
}

// Returns what could be loaded together with the problems found, so the caller has to look at
// both.
LoadResult loadTimelines(const std::filesystem::path& dir) {
    LoadResult r;
    const std::string shownDir = printable(dir.generic_string(), 1000, false);
    try {
        for (const TimelineFile& file : listTimelineFiles(dir, r.problems)) {
            std::string text;
            // A file that can't be read costs only its own clips; the loop goes on with the next.
            if (std::string why = readTimelineFile(file.path, text); !why.empty()) {
                r.problems.push_back({file.name, "", std::move(why)});
                continue;
            }
            loadTimelineText(text, file.name, r);
        }
        // Runs even when files failed, so the library returned has been through the same checks.
        validateLibrary(r);
    } catch (const std::exception& e) {
        r.problems.push_back({shownDir, "", std::string("could not be loaded: ") + e.what()});
    }
    return r;
}

}  // namespace rt
