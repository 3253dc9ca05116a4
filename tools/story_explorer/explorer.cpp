/*
 * Plays a chapter headless through every choice its steps offer and records where each one leads.
 * The search is breadth first over steps: explore starts a new Book for each choice, replays the
 * choices that first reached the step, applies the new one and waits for the next step, an exit or
 * a dead end. Outcome texts serve as node names, so edges, exits and step names are compared as
 * strings. Once the queue is empty, the edges are walked backwards to find steps with no way out.
 * printText and printDot then show the same Result as a listing and as a graph.
 */
#include "tools/story_explorer/explorer.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "endings/ending_rotation.h"
#include "platform/headless/runner.h"
#include "platform/headless/temp_dir.h"

namespace explorer {

namespace {

using book::Cat;
using book::StepDef;
using book::StepInput;

constexpr int kLimit = 6000;    // ticks a stretch may take to reach a step or the exit
constexpr int kLateRaise = 45;  // how long a late raise waits after the tap is armed

// One thing the player can do at a step. The input number and the raise count only for
// Kind::input; the other kinds take their target from the step itself.
struct Choice {
    enum class Kind { input, guardedRelease, prop, idle } kind = Kind::input;
    int input = 0;   // 0: the other input, 1 and 2: the start controls
    int raise = -1;  // ticks after the reaction tap is armed; -1: not raised
};

const StepInput& inputOf(const StepDef& s, int i) { return i == 0 ? s.other : i == 1 ? s.start : s.start2; }

std::string_view idleCat(const StepDef& s) { return book::catInstance(book::otherCat(s.active)); }

// The text labels the edge and opens problem messages. A press on btn_attivo is named without a
// verb, so with a raise of 45 it reads "btn_attivo, raise ... late", with the idle cat's instance
// in the gap.
std::string describe(const StepDef& s, const Choice& c) {
    switch (c.kind) {
        case Choice::Kind::guardedRelease: return "tap " + std::string(book::catInstance(s.active)) + " twice";
        case Choice::Kind::prop: return "press " + std::string(s.tap.on);
        case Choice::Kind::idle: return "wait for " + std::string(s.timer.on);
        case Choice::Kind::input: break;
    }
    const StepInput& in = inputOf(s, c.input);
    std::string what = in.on == "btn_attivo" && in.event == rt::EventType::press
                           ? std::string("btn_attivo")
                           : (in.event == rt::EventType::release ? "release " : "press ") + std::string(in.on);
    if (c.raise < 0) return what;
    return what + ", raise " + std::string(idleCat(s)) + (c.raise == 0 ? " at once" : " late");
}

std::vector<Choice> choicesOf(const StepDef& s) {
    std::vector<Choice> out;
    if (s.other.armed()) out.push_back({Choice::Kind::input, 0});
    // For each start control the try without a raise must come first: explore notes where it ends
    // and judges the raised tries of the same input against that. Two armed controls give six
    // choices.
    for (int i : {1, 2})
        if (inputOf(s, i).armed())
            for (int raise : {-1, 0, kLateRaise}) out.push_back({Choice::Kind::input, i, raise});
    if (!s.releaseLeavesFor.empty()) out.push_back({Choice::Kind::guardedRelease});
    if (!s.tap.handler.empty()) out.push_back({Choice::Kind::prop});
    if (!s.timer.handler.empty()) out.push_back({Choice::Kind::idle});
    return out;
}

// The step index is valid only for atStep. The text doubles as a graph node, so an exit has to be
// spelled here exactly as exitsOf spells it.
struct Outcome {
    enum Kind { atStep, exit, deadEnd, nothingToRaise } kind = deadEnd;
    int step = -1;
    std::string text;  // "1S1", "exit 02_...", "dead end ..."
};

// Names of the press handlers the owner still has on the clip; entries marked as removed or
// belonging to another owner are left out.
std::vector<std::string> pressNames(const rt::Clip& clip, rt::ClipId owner) {
    std::vector<std::string> names;
    for (const auto& e : clip.listeners().entries())
        if (e.removedSeq == 0 && e.owner == owner && e.type == rt::EventType::press) names.push_back(e.name);
    return names;
}

// A clip counts as within itself, and a null clip, as when a hit test finds nothing, is within
// nothing.
bool within(const rt::Clip* c, const rt::Clip& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}

// One reading of the chapter, from its first frame.
class Book {
public:
    // The chapter is kept by reference and must outlive the book. The fixed seed matters because
    // explore replays a path from the beginning and expects to arrive at the same step again.
    Book(const rt::AssetLibrary& assets, const rt::ClipFactory& factory,
         const std::vector<std::pair<std::string, double>>& sounds, const Chapter& chapter,
         const std::filesystem::path& storeDir)
        : chapter_(chapter), session_(assets, factory, trace_, {.device = {}, .seed = 1, .storeDir = storeDir}) {
        for (const auto& [name, ms] : sounds) session_.mixer().addAsset(name, ms);
        stage().start("STORIA");
        stage().jumpToScene(chapter.entry.scene);
    }

    rt::Stage& stage() { return session_.stage(); }
    // Looked up on every call and null when the scene has no such clip, so a pointer from before a
    // tick should not be kept across it.
    rt::Clip* level() { return stage().root().findPath("livello"); }

    // One frame of sound and animation. The waits in this class all go through here, so the mixer
    // and the stage stay in step.
    void tick() {
        session_.mixer().tick(stage().frameRate());
        stage().tick();
    }

    // The step the level waits at now, or -1.
    int waitingStep() {
        rt::Clip* l = level();
        // Running over a step's frame does not count; the level has to be stopped on it.
        if (!l || l->isPlaying()) return -1;
        const auto steps = chapter_.table.steps;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (l->currentFrame() == steps[i].frame) return static_cast<int>(i);
        return -1;
    }

    bool left() { return stage().root().currentScene() != chapter_.entry.scene; }

    // Ticks before it looks, because a queued press takes effect only in a tick: looking first
    // would find the old step still waiting. A choice that changes nothing therefore returns the
    // same step after one tick.
    Outcome settle() {
        for (int t = 0; t < kLimit; ++t) {
            tick();
            if (left()) return {Outcome::exit, -1, "exit " + std::string(stage().root().currentScene())};
            if (int s = waitingStep(); s >= 0)
                return {Outcome::atStep, s, std::string(chapter_.table.steps[static_cast<std::size_t>(s)].name)};
            // Stopped, but on no step's frame. A missing level is not a dead end yet; it is given
            // until the tick limit to come back.
            if (rt::Clip* l = level(); l && !l->isPlaying())
                return {Outcome::deadEnd, -1, "dead end at frame " + std::to_string(l->currentFrame())};
        }
        return {Outcome::deadEnd, -1, "dead end: nothing after " + std::to_string(kLimit) + " ticks"};
    }

    // Only queues the event; the caller must tick or settle for it to act. A path that finds no
    // clip is ignored, and the outcome then shows what the level does without the event.
    void deliver(std::string_view path, rt::EventType event) {
        rt::Clip* target = level() ? level()->findPath(path) : nullptr;
        if (!target) return;
        if (event == rt::EventType::release)
            stage().queueRelease(target->id());
        else
            stage().queuePress(target->id());
    }

    // Expects the book to be waiting at the step given. Returns where the choice leads, or
    // nothingToRaise when the try is over before the idle cat could be pressed.
    Outcome apply(const StepDef& s, const Choice& c) {
        switch (c.kind) {
            case Choice::Kind::guardedRelease:
                // The first release may only clear the guard; the second leaves.
                deliver(book::catInstance(s.active), rt::EventType::release);
                tick();
                deliver(book::catInstance(s.active), rt::EventType::release);
                return settle();
            case Choice::Kind::prop:
                deliver(s.tap.on, rt::EventType::press);
                return settle();
            case Choice::Kind::idle:
                // Waits for the timer to set the level going. Calling settle at once would see the
                // same step still waiting and report it as the result.
                for (int t = 0; t < kLimit && level() && !level()->isPlaying() && !left(); ++t) tick();
                return settle();
            case Choice::Kind::input: break;
        }
        const StepInput& in = inputOf(s, c.input);
        const std::string_view idle = idleCat(s);
        rt::Clip* idleClip = level()->findPath(idle);
        // Press handlers the level has on the idle cat before the try. The reaction tap is
        // recognised as a name that was not among them, so this has to be read before the event is
        // delivered.
        const std::vector<std::string> before = idleClip ? pressNames(*idleClip, level()->id()) : std::vector<std::string>{};
        deliver(in.on, in.event);
        if (c.raise < 0) return settle();
        tick();
        // A try may place another clip for the idle cat: always look it up afresh.
        for (int t = 0; t < kLimit; ++t) {
            rt::Clip* cat = level() ? level()->findPath(idle) : nullptr;
            if (cat) {
                std::vector<std::string> now = pressNames(*cat, level()->id());
                const bool armed = std::any_of(now.begin(), now.end(), [&](const std::string& n) {
                    return std::find(before.begin(), before.end(), n) == before.end();
                });
                if (armed) {
                    // A late raise lets the try run on for 45 ticks with the tap armed, but stops
                    // as soon as the try reaches a step or an exit.
                    for (int k = 0; k < c.raise && !left() && waitingStep() < 0; ++k) tick();
                    if (left() || waitingStep() >= 0) return {Outcome::nothingToRaise, -1, "nothing to raise"};
                    // A raise only makes the cat stand up: the try plays on.
                    const int frame = level()->currentFrame();
                    deliver(idle, rt::EventType::press);
                    tick();
                    // A playing level advances by one frame in a tick, so from frame 120 it should
                    // now stand at 121. If it stands at 300, the press itself sent it there and
                    // the move is noted for explore to judge.
                    if (level() && level()->currentFrame() != frame + 1)
                        moved_ = "the raise moved the level from frame " + std::to_string(frame) + " to " +
                                 std::to_string(level()->currentFrame());
                    return settle();
                }
            }
            // The try ended before a new handler appeared on the idle cat, so this choice has no
            // raised variant.
            if (left() || waitingStep() >= 0) return {Outcome::nothingToRaise, -1, "nothing to raise"};
            tick();
        }
        return {Outcome::nothingToRaise, -1, "nothing to raise"};
    }

    // Handlers of the level on the step's clips beyond the step's own set.
    std::vector<std::string> extras(const StepDef& s) {
        std::vector<std::string> out;
        rt::Clip& l = *level();
        const std::set<std::string_view> own{s.swipe,          s.release,          s.other.handler,
                                             s.start.handler, s.start2.handler, s.tap.handler,
                                             s.otherSwipe,    s.otherRelease};
        // The cats, btn_attivo and whatever else the step's start controls are (a door).
        std::set<std::string_view> clips{"B_GATTONE", "S_GATTINO", "btn_attivo"};
        // The set drops repeats, so a start control that is btn_attivo or a cat is not looked at
        // twice.
        for (const StepInput* in : {&s.start, &s.start2})
            if (in->armed()) clips.insert(in->on);
        for (std::string_view inst : clips) {
            rt::Clip* c = l.findPath(inst);
            if (!c) continue;
            for (const auto& e : c->listeners().entries())
                if (e.removedSeq == 0 && e.owner == l.id() && !own.count(e.name))
                    out.push_back(e.name + " on " + std::string(inst));
        }
        return out;
    }

    // Each clip the step arms, and whether a child can tap it where it is seen:
    // the middle of its tap area must hit it (or a part of it), not a clip
    // drawn over it.
    std::vector<std::string> covered(const StepDef& s) {
        // Collects targets by clip, not by handler: a cat with both a swipe and a release is
        // tested once.
        std::vector<std::string> out;
        std::set<std::string_view> targets;
        if (!s.swipe.empty() || !s.release.empty()) targets.insert(book::catInstance(s.active));
        if (!s.otherSwipe.empty() || !s.otherRelease.empty()) targets.insert(book::catInstance(book::otherCat(s.active)));
        for (const StepInput* in : {&s.other, &s.start, &s.start2})
            if (in->armed()) targets.insert(in->on);
        if (!s.tap.handler.empty()) targets.insert(s.tap.on);
        for (std::string_view path : targets) {
            rt::Clip* c = level()->findPath(path);
            if (!c) continue;
            rt::Point centre;
            const rt::HitShape& hit = c->def().hit;
            // The hit shape decides where a clip has one, otherwise the bounds of its current art;
            // with neither there is no middle to test and the clip is skipped. An area at x 10
            // with width 40 has its middle at 30.
            if (hit.kind != rt::HitShape::Kind::none)
                centre = {hit.area.x + hit.area.width / 2, hit.area.y + hit.area.height / 2};
            else if (const rt::ArtSpan* art = c->currentArt(); art && art->bounds)
                centre = {art->bounds->x + art->bounds->width / 2, art->bounds->y + art->bounds->height / 2};
            else
                continue;
            // The middle is in the clip's own coordinates and has to be mapped to the stage before
            // the hit test.
            const rt::Clip* top = stage().hitTest(c->worldMatrix().apply(centre));
            if (!within(top, *c))
                out.push_back("the middle of " + std::string(path) + "'s tap area is covered by " +
                              (top ? top->path() : std::string("nothing")));
        }
        return out;
    }

    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const rt::Report& r : stage().reports())
            out.push_back(r.clip + " frame " + std::to_string(r.frame) + ": " + r.message);
        return out;
    }

    std::string moved_;  // set when a raise did more than raise

private:
    const Chapter& chapter_;
    // Members are built in this order: the trace needs the stream and the session needs the trace,
    // so moving them would hand over something not yet constructed. The null stream discards what
    // is traced.
    std::ostream null_{nullptr};
    rt::StreamTrace trace_{null_};
    headless::Session session_;
};

// Where the chapter leads: its interlude (or either of two), or for the kitchen
// any of the endings, whichever the rotation picks.
std::set<std::string> exitsOf(const book::ChapterEntry& entry) {
    // The "exit " prefix matches the text that settle gives, so an outcome can be looked up here
    // directly.
    std::set<std::string> exits;
    if (entry.kitchen)
        for (std::string_view e : book::kEndingScenes) exits.insert("exit " + std::string(e));
    else
        exits.insert("exit " + std::string(entry.next));
    if (!entry.altNext.empty()) exits.insert("exit " + std::string(entry.altNext));
    return exits;
}

std::string waysOut(const book::ChapterEntry& entry) {
    if (entry.kitchen) return "an ending";
    return std::string(entry.next) + (entry.altNext.empty() ? "" : " or " + std::string(entry.altNext));
}

}  // namespace

// Each step is expanded once, from the first path that reached it, and breadth first makes that a
// path with the fewest choices. Two arrivals at the same step count as the same node whatever else
// differs in the game.
Result explore(const rt::AssetLibrary& assets, const rt::ClipFactory& factory,
               const std::vector<std::pair<std::string, double>>& sounds, const Chapter& chapter) {
    Result r;
    const auto steps = chapter.table.steps;
    std::map<int, std::vector<Choice>> pathTo;  // step -> the choices that first reached it
    std::deque<int> todo;
    std::set<std::string> extras, problems;
    const std::set<std::string> exits = exitsOf(chapter.entry);
    // Every path's book keeps its store here, never where the explorer was started.
    const headless::TempDir store("story_explorer");

    auto noteReports = [&](Book& b, const std::string& where) {
        for (const std::string& rep : b.reports()) problems.insert(where + ": report " + rep);
    };
    // The handler and cover checks run on every arrival, since another route may leave other clips
    // or listeners behind; the sets drop repeated findings. Only the first arrival stores the path
    // and queues the step.
    auto arrive = [&](Book& b, const Outcome& o, const std::vector<Choice>& path) {
        if (o.kind != Outcome::atStep) return;
        const StepDef& s = steps[static_cast<std::size_t>(o.step)];
        for (const std::string& e : b.extras(s)) extras.insert(o.text + ": " + e);
        for (const std::string& c : b.covered(s)) problems.insert("step " + o.text + ": " + c);
        if (pathTo.count(o.step)) return;
        pathTo[o.step] = path;
        r.steps.push_back(o.text);
        todo.push_back(o.step);
    };
    // Indexing by the last outcome's step relies on each choice but the final one having ended at
    // a step. Stored paths keep that rule, because arrive ignores any other outcome.
    auto replay = [&](Book& b, const std::vector<Choice>& path) {
        Outcome o = b.settle();
        for (const Choice& p : path) o = b.apply(steps[static_cast<std::size_t>(o.step)], p);
        return o;
    };

    {
        // The opening is a path of its own with no choices. If it does not end at a step, nothing
        // is queued and the search below has no work.
        Book b(assets, factory, sounds, chapter, store.path());
        Outcome first = b.settle();
        ++r.paths;
        noteReports(b, "opening");
        if (first.kind != Outcome::atStep) problems.insert("opening: " + first.text);
        arrive(b, first, {});
    }
    while (!todo.empty()) {
        const int from = todo.front();
        todo.pop_front();
        const StepDef& s = steps[static_cast<std::size_t>(from)];
        std::map<int, std::string> unraised;  // input -> where its try ends with nobody raised
        for (const Choice& c : choicesOf(s)) {
            // A copy, since the choice is appended to it below while the stored path must serve
            // the step's remaining choices unchanged.
            std::vector<Choice> path = pathTo[from];
            // Applying a choice changes the game, so each one gets a new book brought to the step
            // by replay.
            Book b(assets, factory, sounds, chapter, store.path());
            replay(b, path);
            const Outcome o = b.apply(s, c);
            ++r.paths;
            // Already counted as a path played, but it adds no edge: the try without a raise
            // covers this case.
            if (o.kind == Outcome::nothingToRaise) continue;
            const std::string what = std::string(s.name) + ", " + describe(s, c);
            noteReports(b, what);
            r.edges.push_back({std::string(s.name), describe(s, c), o.text});
            // choicesOf puts this variant ahead of the raised ones, so the entry is filled when
            // they are judged.
            if (c.kind == Choice::Kind::input && c.raise < 0) unraised[c.input] = o.text;
            if (o.kind == Outcome::deadEnd) problems.insert(what + ": " + o.text);
            if (!b.moved_.empty()) {
                // A Before handler still armed on the idle cat hands it the turn at
                // once: that is the child's choice, as long as the try was one that
                // fails anyway and the turn goes to the pressed cat.
                const bool handsOver = o.kind == Outcome::atStep &&
                                       steps[static_cast<std::size_t>(o.step)].active == book::otherCat(s.active) &&
                                       unraised[c.input] == std::string(s.name);
                if (!handsOver) problems.insert(what + ": " + b.moved_ + " (a handler left armed)");
            }
            if (o.kind == Outcome::exit && !exits.count(o.text))
                problems.insert(what + ": left into the wrong scene (" + o.text + ")");
            // Choosing the other cat has to end in a step where that cat is active; an exit, a
            // dead end or a step of the same cat is a problem.
            const bool selection = c.kind == Choice::Kind::input && c.input == 0 && s.selects();
            if (selection && (o.kind != Outcome::atStep || steps[static_cast<std::size_t>(o.step)].active == s.active))
                problems.insert(what + ": the selection did not end in the pressed cat's step (" + o.text + ")");
            // A prop may play something, but has to come back to the step it was pressed in.
            if (c.kind == Choice::Kind::prop && o.text != s.name)
                problems.insert(what + ": a press on " + std::string(s.tap.on) + " left the step (" + o.text + ")");
            path.push_back(c);
            arrive(b, o, path);
        }
    }

    // Every step must still be able to reach a way out, and every way out be reached.
    std::set<std::string> good = exits;
    // Works backwards from the exits until a round adds nothing. If 1S1 leads to 1S2 and 1S2 to an
    // exit, with the edges in that order, the first round adds 1S2 and the second 1S1. The set
    // only grows, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Edge& e : r.edges)
            if (good.count(e.to) && good.insert(e.from).second) grew = true;
    }
    for (const std::string& s : r.steps)
        if (!good.count(s)) problems.insert("step " + s + " cannot reach " + waysOut(chapter.entry));
    // The kitchen's ways out are one press on the fridge: which ending it plays
    // is the rotation's.
    auto reached = [&](const std::string& x) {
        return std::any_of(r.edges.begin(), r.edges.end(), [&](const Edge& e) { return e.to == x; });
    };
    // For the kitchen one reached ending is enough; elsewhere each exit must have an edge leading
    // into it.
    if (chapter.entry.kitchen) {
        if (std::none_of(exits.begin(), exits.end(), reached)) problems.insert("no path reaches an ending");
    } else {
        for (const std::string& x : exits)
            if (!reached(x)) problems.insert("no path reaches the way out into " + x.substr(5));
    }

    // Coming from sets, both lists are sorted and free of repeats, so their order does not depend
    // on the order of the search.
    r.extras.assign(extras.begin(), extras.end());
    r.problems.assign(problems.begin(), problems.end());
    return r;
}

// The result must come from exploring this same chapter: step names are looked up in its table and
// the match is used without a test.
void printText(std::ostream& out, const Chapter& chapter, const Result& r) {
    out << "chapter " << chapter.entry.scene << " (" << chapter.entry.levelType << "), exit into "
        << waysOut(chapter.entry) << '\n';
    for (const std::string& name : r.steps) {
        const auto it = std::find_if(chapter.table.steps.begin(), chapter.table.steps.end(),
                                     [&](const StepDef& s) { return s.name == name; });
        out << "step " << name << " at ";
        // A step without a label is identified by its frame number instead.
        if (it->startLabel.empty())
            out << "frame " << it->frame;
        else
            out << '"' << it->startLabel << '"';
        out << ": " << (it->active == Cat::big ? "big cat" : "kitten") << " active\n";
        for (const Edge& e : r.edges)
            if (e.from == name) out << "  " << e.choice << " -> " << e.to << '\n';
    }
    for (const std::string& e : r.extras) out << "also armed at " << e << '\n';
    out << r.paths << " paths, " << r.edges.size() << " choices\n";
    for (const std::string& p : r.problems) out << "problem: " << p << '\n';
    if (r.ok()) out << "every path reaches " << waysOut(chapter.entry) << '\n';
}

namespace {
// A name as a string of Graphviz's language.
std::string dotString(std::string_view s) {
    // Quotes and backslashes get a backslash in front and a line break becomes the two characters
    // \n, which Graphviz draws as a new line. So a"b comes out as "a\"b".
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return q + "\"";
}
}  // namespace

// Writes step nodes first, then the other targets, then the edges. As in printText, the result has
// to belong to the chapter given, because its steps are looked up in the table.
void printDot(std::ostream& out, const Chapter& chapter, const Result& r) {
    out << "digraph " << dotString(chapter.entry.scene) << " {\n  rankdir=LR;\n"
        << "  graph [fontname=\"sans-serif\", labelloc=t, label="
        << dotString("chapter " + std::string(chapter.entry.scene) + " (" + std::string(chapter.entry.levelType) + ")")
        << "];\n  node [fontname=\"sans-serif\", fontsize=11];\n  edge [fontname=\"sans-serif\", fontsize=9];\n";
    // Steps are coloured by the cat active in them; ways out are green, dead ends red.
    for (const std::string& s : r.steps) {
        const auto it = std::find_if(chapter.table.steps.begin(), chapter.table.steps.end(),
                                     [&](const StepDef& d) { return d.name == s; });
        const bool big = it->active == Cat::big;
        const std::string at = it->startLabel.empty() ? "frame " + std::to_string(it->frame) : std::string(it->startLabel);
        out << "  " << dotString(s) << " [shape=box, style=\"rounded,filled\", fillcolor=\""
            << (big ? "#f6c58f" : "#c9d4f2") << "\", label=" << dotString(s + "\n" + (big ? "big cat" : "kitten") + "\n" + at)
            << "];\n";
    }
    std::set<std::string> ends;
    for (const Edge& e : r.edges) {
        // Steps already have their box, and an end that several edges share is drawn once, at its
        // first edge.
        if (std::find(r.steps.begin(), r.steps.end(), e.to) != r.steps.end() || !ends.insert(e.to).second) continue;
        // What is neither a step nor an exit here is a dead end, since tries with nothing to raise
        // add no edge.
        const bool exit = e.to.starts_with("exit ");
        out << "  " << dotString(e.to) << " [shape=" << (exit ? "ellipse" : "octagon") << ", style=filled, fillcolor=\""
            << (exit ? "#bfe3b4" : "#f2b8b0") << "\"];\n";
    }
    // Edges are not merged: two choices with the same result give two arrows, each with its own
    // label.
    for (const Edge& e : r.edges)
        out << "  " << dotString(e.from) << " -> " << dotString(e.to) << " [label=" << dotString(e.choice) << "];\n";
    out << "}\n";
}

}  // namespace explorer
