/*
 * Runs a parsed script against a stage, or ticks the stage freely up to a frame cap. A command has
 * its `${name}` parts replaced first, then queues input, ticks until a probe holds, checks a value
 * at once, or writes to the trace. Queued input waits for the next tick, and pending_ remembers
 * that one is owed, so a wait does not judge the state from before the input. Outcomes travel back
 * up to finish(), which turns them into the exit status.
 */
#include "platform/headless/runner.h"

#include <algorithm>
#include <vector>

#include "runtime/text.h"
#include "runtime/trace.h"

namespace headless {

namespace {

// Splits at the dots. The parts are views into the caller's text, which must outlive them. An
// empty path gives one empty part, not none.
std::vector<std::string_view> parts(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        out.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

// Whether instance names match a pattern whose "**" parts stand for any
// number of names, none included.
bool matches(const std::vector<std::string_view>& pattern, const std::vector<std::string_view>& names) {
    // prev[j] tells whether the pattern parts handled so far match exactly the first j names. For
    // the pattern "**", "b" and the names a, b, the row starts as 1 0 0, becomes 1 1 1 after "**"
    // and 0 0 1 after "b"; the last cell is set, so the path matches.
    std::vector<char> prev(names.size() + 1, 0), cur(names.size() + 1, 0);
    prev[0] = 1;
    for (std::string_view p : pattern) {
        if (p == "**") {
            cur[0] = prev[0];
            // Either "**" takes no name here (prev[j]) or it stretches over one name more (cur[j -
            // 1]).
            for (std::size_t j = 1; j <= names.size(); ++j) cur[j] = prev[j] || cur[j - 1];
        } else {
            // A plain part must use up a name, so it cannot match an empty chain. The cell needs
            // resetting because the swap leaves an older row in cur.
            cur[0] = 0;
            for (std::size_t j = 1; j <= names.size(); ++j) cur[j] = prev[j - 1] && names[j - 1] == p;
        }
        std::swap(prev, cur);
    }
    return prev[names.size()] != 0;
}

// Depth first, children in depth order: the first clip whose path matches.
rt::Clip* search(rt::Clip& c, const std::vector<std::string_view>& pattern, std::vector<std::string_view>& chain) {
    // The chain holds the names from below the starting clip down to the child being tried, so the
    // starting clip's own name takes no part in the match. A child is tested before its
    // descendants. On success the chain is left as it is, since the caller has no more use for it.
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        rt::Clip& child = c.childAt(i);
        chain.push_back(child.name());
        if (matches(pattern, chain)) return &child;
        if (rt::Clip* found = search(child, pattern, chain)) return found;
        chain.pop_back();
    }
    return nullptr;
}

// An empty path is shown as ".", the spelling find() accepts for the root.
std::string shownPath(const rt::Clip& c) {
    std::string p = c.path();
    return p.empty() ? "." : p;
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// --- session

Session::Session(const rt::AssetLibrary& assets, const rt::ClipFactory& factory, rt::Trace& trace,
                 SessionSettings settings)
    : store_(std::move(settings.storeDir)),
      random_(settings.seed),
      stage_(rt::Services{assets, factory, mixer_, web_, store_, random_, std::move(settings.device), trace,
                          // A device would leave the book here; headless, the trace records it.
                          [this] { stage_.trace("back default", ""); }}) {}

// --- runner

Runner::Runner(rt::Stage& stage, VirtualMixer& mixer, std::ostream& errors)
    : stage_(stage), mixer_(mixer), errors_(errors) {}

// Returns 2 for a script with errors, before a single tick; otherwise the 0 or 1 of finish().
// Without maxFrames there is no cap here, and the run ends with the script.
int Runner::run(const Script& script, const RunSettings& settings) {
    if (!script.ok()) {  // nothing of a script with bad lines runs
        for (const std::string& e : script.errors) say(e);
        return 2;
    }
    cap_ = settings.maxFrames;
    showReports();
    Outcome outcome = Outcome::next;
    for (const Command& c : script.commands) {
        outcome = execute(c);
        showReports();
        if (outcome != Outcome::next) break;
    }
    // One closing tick lets input queued by the last command take effect. If the cap forbids it,
    // the run ends as capped.
    if (outcome == Outcome::next && !tick()) outcome = Outcome::capped;
    return finish(outcome, settings.strict);
}

// With no script to end the run, the cap is the one way out of the loop, hence the default when
// none is given.
int Runner::run(const RunSettings& settings) {
    cap_ = settings.maxFrames.value_or(kDefaultFrames);
    showReports();
    while (tick()) {
    }
    return finish(Outcome::capped, settings.strict);
}

bool Runner::tick() {
    // The cap is compared with the stage's own total, so ticks made before this run count too. On
    // false nothing has moved, and pending_ keeps its value.
    if (cap_ && stage_.tickCount() >= *cap_) return false;
    // The frame rate of this tick; the book may change it during the tick.
    const double rate = stage_.frameRate();
    // Sound plays on while the frame is made, so channels have moved on by the
    // time its actions run.
    mixer_.tick(rate);
    stage_.tick();
    // Input queued before this tick counts as delivered from here on.
    pending_ = false;
    showReports();
    return true;
}

// Reaching the cap is not a failure: it gives status 0 and "max-frames" in the trace. In strict
// mode a single report is enough to turn a passing run into status 1.
int Runner::finish(Outcome outcome, bool strict) {
    stage_.trace("end", outcome == Outcome::capped ? "max-frames" : outcome == Outcome::failed ? "failed" : "");
    showReports();
    int status = outcome == Outcome::failed ? 1 : 0;
    if (strict && !stage_.reports().empty()) {
        const std::size_t n = stage_.reports().size();
        say("strict: " + std::to_string(n) + (n == 1 ? " report" : " reports"));
        status = 1;
    }
    return status;
}

// reportsShown_ lives on between calls, so a report is printed once, and the list must only grow.
// A frame of 0 is left out of the line.
void Runner::showReports() {
    const auto& reports = stage_.reports();
    for (; reportsShown_ < reports.size(); ++reportsShown_) {
        const rt::Report& r = reports[reportsShown_];
        say("report: tick " + std::to_string(r.tick) + ", " + r.clip +
            (r.frame != 0 ? " frame " + std::to_string(r.frame) : std::string()) + ": " + r.message);
    }
}

void Runner::fail(const Command& c, std::string_view what) {
    say("script line " + std::to_string(c.line) + ": " + c.text + ": " + std::string(what));
}

// Lines echo script text and what the book holds: a control character in them
// must neither split the line nor reach the terminal.
void Runner::say(std::string_view line) { errors_ << rt::escapeControls(line, false) << '\n'; }

const rt::GlobalsView* Runner::globals() {
    return stage_.hasRoot() ? dynamic_cast<const rt::GlobalsView*>(&stage_.root()) : nullptr;
}

// An empty result covers both an unknown name and a root that offers no globals; callers word both
// as "no global".
std::optional<std::string> Runner::global(std::string_view name) {
    const rt::GlobalsView* g = globals();
    if (!g) return std::nullopt;
    for (auto& [n, v] : g->globalsText())
        if (n == name) return std::move(v);
    return std::nullopt;
}

// Replaces each `${name}` with that global's text. With n at "3", "a.${n}.b" has open 2 and close
// 5, so "a." and "3" go out, at becomes 6, and ".b" follows: "a.3.b". Inserted values are not
// searched again, and on failure the text stays untouched.
bool Runner::substitute(const Command& c, std::string& text) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t open = text.find("${"); open != std::string::npos; open = text.find("${", at)) {
        const std::size_t close = text.find('}', open + 2);  // the parser saw it closed
        const std::string name = text.substr(open + 2, close - open - 2);
        const std::optional<std::string> value = global(name);
        if (!value) {
            fail(c, "no global " + inQuotes(name));
            return false;
        }
        out += text.substr(at, open - at);
        out += *value;
        at = close + 1;
    }
    // After a replacement, at is above 0, so 0 means there was nothing to replace.
    if (at == 0) return true;
    out += text.substr(at);
    text = std::move(out);
    return true;
}

// Null means no root, a malformed path or no such clip; callers ask pathProblem() again to tell
// which message fits. The path is checked here because a substituted global may have changed its
// shape.
rt::Clip* Runner::find(std::string_view path) {
    if (!stage_.hasRoot() || !pathProblem(path).empty()) return nullptr;
    rt::Clip& root = stage_.root();
    if (path == ".") return &root;
    const std::vector<std::string_view> pattern = parts(path);
    if (std::find(pattern.begin(), pattern.end(), "**") == pattern.end()) return root.findPath(path);
    std::vector<std::string_view> chain;
    return search(root, pattern, chain);
}

// Judges at once without ticking, so input still in the queue has not shown its effect yet. Use a
// wait in between where that matters.
Runner::Outcome Runner::check(const Command& c, const Probe& p) {
    if (p.holds) return Outcome::next;
    fail(c, p.missing ? p.seen : "saw " + inQuotes(p.seen));
    return Outcome::failed;
}

// With deliverPending, input owed a tick gets it before the first probe. Otherwise a tap followed
// by a wait for the label the clip already shows would end at once, before the tap had acted. That
// tick counts towards the limit.
Runner::Outcome Runner::waitUntil(const Command& c, bool deliverPending, const std::function<Probe()>& probe) {
    int ticks = 0;
    if (deliverPending && pending_) {
        if (!tick()) return Outcome::capped;
        ++ticks;
    }
    for (;;) {
        const Probe p = probe();
        if (p.holds) return Outcome::next;
        // The probe comes before this test, so a condition that comes true on tick kWaitLimit
        // itself still passes.
        if (ticks >= kWaitLimit) {
            const std::string seen = p.missing ? p.seen : "saw " + inQuotes(p.seen);
            fail(c, seen + " after " + std::to_string(kWaitLimit) + " ticks");
            return Outcome::failed;
        }
        if (!tick()) return Outcome::capped;
        ++ticks;
    }
}

Runner::Outcome Runner::input(const Command& c, const std::string& path, const std::string& text) {
    pending_ = true;
    switch (c.op) {
        case Op::pan:
        case Op::panEnd:
            stage_.queuePan({}, c.panX, c.panY, c.op == Op::pan ? rt::PanPhase::update : rt::PanPhase::end);
            return Outcome::next;
        case Op::deactivate: stage_.queueDeactivate(); return Outcome::next;
        case Op::activate: stage_.queueActivate(); return Outcome::next;
        case Op::keyBack: stage_.queueKeyBack(); return Outcome::next;
        // A script's move to a link is the reader's: the shipped readings follow
        // a link as a child's tap would. The page's own moves are web-unasked.
        case Op::webLocation: stage_.queueWebLocation(text, rt::PageMove::byReader); return Outcome::next;
        case Op::webUnasked: stage_.queueWebLocation(text, rt::PageMove::byPage); return Outcome::next;
        case Op::webError: stage_.queueWebError(text); return Outcome::next;
        default: break;
    }
    // The commands handled above act on the stage as a whole; the rest need a clip, and a missing
    // one fails the script.
    rt::Clip* clip = find(path);
    if (!clip) {
        fail(c, pathProblem(path).empty() ? "path " + inQuotes(path) + " does not exist" : pathProblem(path));
        return Outcome::failed;
    }
    // The path is resolved now, against the tree as it stands before the next tick; the queue gets
    // just the id.
    const rt::ClipId id = clip->id();
    switch (c.op) {
        case Op::press: stage_.queuePress(id); break;
        case Op::release: stage_.queueRelease(id); break;
        case Op::touch: stage_.queueTouchBegin(id); break;
        // All three parts are queued together with no tick made in between, and the click comes
        // after the release.
        case Op::tap:
            stage_.queuePress(id);
            stage_.queueRelease(id);
            stage_.queueClick(id);
            break;
        case Op::swipe:
            // One stroke; the stage drops what the input mode does not deliver
            // (the click in gestures mode, the swipe with touch points).
            stage_.queuePress(id);
            stage_.queueSwipe(id, c.dx, c.dy);
            stage_.queueRelease(id);
            stage_.queueClick(id);
            break;
        default: break;
    }
    return Outcome::next;
}

// These are copies, so the parsed command stays as written. The probes below read them by
// reference, which fixes the substituted values for the whole wait: a global that changes
// meanwhile does not alter what is awaited.
Runner::Outcome Runner::execute(const Command& c) {
    std::string path = c.path, name = c.name, value = c.value;
    if (!substitute(c, path) || !substitute(c, name) || !substitute(c, value)) return Outcome::failed;

    // The clip at `path` now, or a probe that says it is missing.
    auto at = [&](rt::Clip*& clip) {
        Probe p;
        // Looked up anew at each probe, so a wait copes with a clip that appears, goes or is
        // replaced between ticks, and no pointer is kept across a tick.
        clip = find(path);
        if (!clip) {
            p.missing = true;
            p.seen = pathProblem(path).empty() ? "path " + inQuotes(path) + " does not exist" : pathProblem(path);
        }
        return p;
    };
    auto sceneProbe = [&] {
        Probe p;
        p.seen = stage_.hasRoot() ? std::string(stage_.root().currentScene()) : std::string();
        p.holds = p.seen == name;
        return p;
    };
    // Makes a misspelt scene fail straight away instead of after kWaitLimit ticks.
    auto knownScene = [&] {
        if (stage_.hasRoot() && stage_.root().def().scene(name)) return true;
        fail(c, "no scene " + inQuotes(name));
        return false;
    };
    auto labelProbe = [&] {
        rt::Clip* clip;
        Probe p = at(clip);
        if (!clip) return p;
        p.seen = std::string(clip->currentLabel());
        p.holds = p.seen == name;
        return p;
    };
    auto frameProbe = [&] {
        rt::Clip* clip;
        Probe p = at(clip);
        if (!clip) return p;
        const int f = clip->currentFrame();
        p.seen = std::to_string(f);
        switch (c.compare) {
            case Compare::less: p.holds = f < c.number; break;
            case Compare::greater: p.holds = f > c.number; break;
            case Compare::equal: p.holds = f == c.number; break;
        }
        return p;
    };

    switch (c.op) {
        case Op::press:
        case Op::release:
        case Op::tap:
        case Op::touch:
        case Op::swipe:
        case Op::pan:
        case Op::panEnd:
        case Op::deactivate:
        case Op::activate:
        case Op::keyBack:
        case Op::webLocation:
        case Op::webUnasked:
        case Op::webError:
            return input(c, path, name);

        // A count of 0 makes no tick, so queued input then stays pending.
        case Op::waitFrames:
            for (std::int64_t i = 0; i < c.number; ++i)
                if (!tick()) return Outcome::capped;
            return Outcome::next;
        // Time is read from the stage's clock, so the wait ends on the first tick that reaches the
        // target: if ticks add 40 ms each, a wait of 100 ends at 120, after three. Pending input
        // needs no extra tick, since a wait above 0 has to tick anyway.
        case Op::waitMs: {
            const double start = stage_.clock().ms();
            return waitUntil(c, false, [&] {
                Probe p;
                const double ms = stage_.clock().ms() - start;
                // Two readings of the clock are each exact to the last bit, their
                // difference not always.
                p.holds = ms + 1e-6 >= c.ms;
                p.seen = rt::formatNumber(ms) + " ms";
                return p;
            });
        }
        case Op::waitScene:
            if (!knownScene()) return Outcome::failed;
            return waitUntil(c, true, sceneProbe);
        case Op::waitLabel: return waitUntil(c, true, labelProbe);
        case Op::waitFrame: return waitUntil(c, true, frameProbe);
        case Op::waitStopped:
            return waitUntil(c, true, [&] {
                rt::Clip* clip;
                Probe p = at(clip);
                if (!clip) return p;
                p.holds = !clip->isPlaying();
                p.seen = p.holds ? "stopped" : "playing";
                return p;
            });

        case Op::expectScene:
            if (!knownScene()) return Outcome::failed;
            return check(c, sceneProbe());
        case Op::expectLabel: return check(c, labelProbe());
        case Op::expectFrame: return check(c, frameProbe());
        // Compares text, not numbers: "1" and "1.0" differ. As the value was substituted too, one
        // global can be checked against another.
        case Op::expectGlobal: {
            const std::optional<std::string> v = global(name);
            if (!v) {
                fail(c, "no global " + inQuotes(name));
                return Outcome::failed;
            }
            Probe p;
            p.seen = *v;
            p.holds = *v == value;
            return check(c, p);
        }
        case Op::expectTracks: {
            Probe p;
            const std::size_t n = stage_.trackNames().size();
            p.seen = std::to_string(n);
            p.holds = static_cast<std::int64_t>(n) == c.number;
            return check(c, p);
        }

        case Op::print: {
            rt::Clip* clip;
            const Probe p = at(clip);
            if (!clip) {
                fail(c, p.seen);
                return Outcome::failed;
            }
            stage_.trace("print", shownPath(*clip) + " frame=" + std::to_string(clip->currentFrame()) +
                                      " label=" + std::string(clip->currentLabel()) +
                                      " playing=" + (clip->isPlaying() ? "1" : "0"));
            return Outcome::next;
        }
        // A root without globals prints nothing and the script goes on, whereas expectGlobal fails
        // there.
        case Op::printGlobals:
            if (const rt::GlobalsView* g = globals())
                for (const auto& [n, v] : g->globalsText()) stage_.trace("global", n + "=" + v);
            return Outcome::next;
        // The count comes last and is written even when it is 0, so an empty list still leaves a
        // line in the trace.
        case Op::printTracks: {
            const std::vector<std::string> names = stage_.trackNames();
            for (const std::string& n : names) stage_.trace("track", n);
            stage_.trace("tracks", std::to_string(names.size()));
            return Outcome::next;
        }

        // The jump is asked for directly and does not set pending_, so a wait right after it
        // probes before it ticks.
        case Op::scene:
            if (!knownScene()) return Outcome::failed;
            stage_.jumpToScene(name);
            return Outcome::next;
    }
    return Outcome::next;
}

}  // namespace headless
