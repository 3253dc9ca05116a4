/*
 * Rereads a folder of timeline files and builds a fresh library from a mix of new and last-taken
 * texts. reload() first screens each file by itself, then loads all candidates together and rolls
 * new texts back until the whole loads. taken_ is the state carried between reloads: it is
 * replaced only once a whole has loaded and differs from it, so a reload that fails leaves it
 * untouched.
 */
#include "runtime/timeline_reload.h"

#include <algorithm>

namespace rt {

namespace {

bool loadsAlone(const std::string& file, const std::string& text, std::vector<AssetProblem>& problems) {
    LoadResult alone;
    loadTimelineText(text, file, alone);
    problems.insert(problems.end(), alone.problems.begin(), alone.problems.end());
    return alone.ok();
}

void addOnce(std::vector<std::string>& list, const std::string& s) {
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

TimelineReload::TimelineReload(std::filesystem::path dir, std::vector<std::string> required)
    : dir_(std::move(dir)), required_(std::move(required)) {
    std::vector<AssetProblem> ignored;
    for (const TimelineFile& f : listTimelineFiles(dir_, ignored)) {
        std::string text;
        // A file that cannot be read gets no entry, so a later reload treats it as new.
        if (readTimelineFile(f.path, text).empty()) taken_.emplace_back(f.name, std::move(text));
    }
}

// Null means the file was never taken. The pointer leads into taken_ and holds only until that
// vector is replaced.
const std::string* TimelineReload::lastTaken(const std::string& file) const {
    for (const auto& [name, text] : taken_)
        if (name == file) return &text;
    return nullptr;
}

LoadResult TimelineReload::loadAll(const Texts& texts) const {
    LoadResult r;
    for (const auto& [name, text] : texts) loadTimelineText(text, name, r);
    // Runs after the last file, because a clip may use a type that another file defines.
    validateLibrary(r);
    // This problem carries no file name, so reload() cannot blame it on one file; if no other
    // problem names a new version, every new version goes back.
    for (const std::string& type : required_)
        if (!r.library.find(type)) r.problems.push_back({"", "", "no file defines the clip type '" + type + "'"});
    return r;
}

TimelineReload::Outcome TimelineReload::reload() {
    Outcome out;
    std::vector<AssetProblem> folder;
    const std::vector<TimelineFile> files = listTimelineFiles(dir_, folder);
    if (!folder.empty()) {
        // A folder that cannot be listed (moved away, say) is no edit to take.
        out.problems = std::move(folder);
        return out;
    }
    Texts now;
    auto keepLast = [&](const std::string& file) {
        addOnce(out.kept, file);
        if (const std::string* last = lastTaken(file)) now.emplace_back(file, *last);
    };
    for (const TimelineFile& f : files) {
        std::string text;
        if (std::string why = readTimelineFile(f.path, text); !why.empty()) {
            out.problems.push_back({f.name, "", std::move(why)});
            keepLast(f.name);
        } else if (!loadsAlone(f.name, text, out.problems)) {
            keepLast(f.name);
        } else {
            now.emplace_back(f.name, std::move(text));
        }
    }
    // A text put back to its last version no longer counts as new, so it cannot be blamed a second
    // time.
    auto isNew = [&](const std::pair<std::string, std::string>& e) {
        const std::string* last = lastTaken(e.first);
        return !last || *last != e.second;
    };

    LoadResult whole = loadAll(now);
    // Each pass that goes on turns at least one new text into its last version or drops it, so the
    // loop ends. Say A and B are both new and only A is named: A goes back, B stays, and the next
    // pass judges that mix.
    while (!whole.ok()) {
        // The new versions that the problems name go back to their last; where
        // the problems name none of them (a type they no longer define, used
        // elsewhere), every new version does, until the whole loads.
        std::vector<std::string> blamed;
        for (const AssetProblem& p : whole.problems)
            for (const auto& e : now)
                if (e.first == p.file && isNew(e)) addOnce(blamed, e.first);
        const bool named = !blamed.empty();
        if (!named)
            for (const auto& e : now)
                if (isNew(e)) addOnce(blamed, e.first);
        for (const AssetProblem& p : whole.problems)
            if (!named || has(blamed, p.file)) out.problems.push_back(p);
        if (blamed.empty()) return out;  // a file removed broke the whole: nothing is taken
        Texts reverted;
        for (auto& e : now) {
            if (!has(blamed, e.first)) {
                reverted.push_back(std::move(e));
                continue;
            }
            addOnce(out.kept, e.first);
            if (const std::string* last = lastTaken(e.first)) reverted.emplace_back(e.first, *last);
        }
        now = std::move(reverted);
        whole = loadAll(now);
    }

    // Compared against the old taken_, so both loops must finish before it is replaced below. A
    // last-taken file with no entry in `now` is gone from the folder and counts as a taken
    // removal.
    for (const auto& e : now)
        if (isNew(e)) out.taken.push_back(e.first);
    // Not a structured binding: older compilers (the browser build's) cannot capture one.
    for (const auto& kept : taken_)
        if (std::none_of(now.begin(), now.end(), [&](const auto& e) { return e.first == kept.first; }))
            out.taken.push_back(kept.first);
    // The same texts as before: the library stays null, though `kept` and `problems` may still
    // have something to tell.
    if (out.taken.empty()) return out;
    taken_ = std::move(now);
    out.library = std::make_unique<AssetLibrary>(std::move(whole.library));
    return out;
}

}  // namespace rt
