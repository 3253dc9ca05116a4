#include "tools/story_explorer/explorer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <ostream>
#include <set>

#include "platform/headless/runner.h"

namespace explorer {

namespace {

using book::Cat;
using book::ChapterTable;
using book::StepDef;

constexpr int kLimit = 6000;    // ticks a stretch may take to reach a step or the exit
constexpr int kLateRaise = 45;  // how long a late raise waits after the tap is armed

struct Choice {
    bool select = false;
    int raise = -1;  // ticks after the reaction tap is armed; -1: not raised
};
constexpr Choice kChoices[] = {{true, -1}, {false, -1}, {false, 0}, {false, kLateRaise}};

std::string describe(const StepDef& s, const Choice& c) {
    const std::string idle(book::catInstance(book::otherCat(s.active)));
    if (c.select) return "press " + idle;
    if (c.raise < 0) return "btn_attivo";
    return "btn_attivo, raise " + idle + (c.raise == 0 ? " at once" : " late");
}

struct Outcome {
    enum Kind { atStep, exit, deadEnd } kind = deadEnd;
    int step = -1;
    std::string text;  // "1S1", "exit 02_...", "dead end ..."
};

std::vector<std::string> pressNames(rt::Clip& clip, rt::ClipId owner) {
    std::vector<std::string> names;
    for (const auto& e : clip.listeners().entries())
        if (e.removedSeq == 0 && e.owner == owner && e.type == rt::EventType::press) names.push_back(e.name);
    return names;
}

// One reading of the chapter, from its first frame.
class Book {
public:
    Book(const rt::AssetLibrary& assets, const rt::ClipFactory& factory,
         const std::vector<std::pair<std::string, double>>& sounds, const ChapterTable& chapter)
        : chapter_(chapter), session_(assets, factory, trace_, {}) {
        for (const auto& [name, ms] : sounds) session_.mixer().addAsset(name, ms);
        stage().start("STORIA");
        stage().jumpToScene(chapter.scene);
    }

    rt::Stage& stage() { return session_.stage(); }
    rt::Clip* level() { return stage().root().findPath("livello"); }

    void tick() {
        session_.mixer().tick(stage().frameRate());
        stage().tick();
    }

    // The step the level waits at now, or -1.
    int waitingStep() {
        rt::Clip* l = level();
        if (!l || l->isPlaying()) return -1;
        for (std::size_t i = 0; i < chapter_.steps.size(); ++i)
            if (l->currentFrame() == l->labelFrame(chapter_.steps[i].startLabel)) return static_cast<int>(i);
        return -1;
    }

    bool left() { return stage().root().currentScene() != chapter_.scene; }

    Outcome settle() {
        for (int t = 0; t < kLimit; ++t) {
            tick();
            if (left()) return {Outcome::exit, -1, "exit " + std::string(stage().root().currentScene())};
            if (int s = waitingStep(); s >= 0) return {Outcome::atStep, s, std::string(chapter_.steps[s].name)};
            if (rt::Clip* l = level(); l && !l->isPlaying())
                return {Outcome::deadEnd, -1, "dead end at frame " + std::to_string(l->currentFrame())};
        }
        return {Outcome::deadEnd, -1, "dead end: nothing after " + std::to_string(kLimit) + " ticks"};
    }

    Outcome apply(const StepDef& s, const Choice& c) {
        const std::string_view idleName = book::catInstance(book::otherCat(s.active));
        if (c.select) {
            stage().queuePress(level()->at(idleName).id());
            return settle();
        }
        stage().queuePress(level()->at("btn_attivo").id());
        tick();
        if (c.raise < 0) return settle();
        // A try may place another clip for the idle cat: always look it up afresh.
        const std::vector<std::string> before = pressNames(level()->at(idleName), level()->id());
        for (int t = 0; t < kLimit; ++t) {
            rt::Clip* cat = level() ? level()->findPath(idleName) : nullptr;
            if (cat) {
                std::vector<std::string> now = pressNames(*cat, level()->id());
                const bool armed = std::any_of(now.begin(), now.end(), [&](const std::string& n) {
                    return std::find(before.begin(), before.end(), n) == before.end();
                });
                if (armed) {
                    for (int k = 0; k < c.raise && !left() && waitingStep() < 0; ++k) tick();
                    if (left() || waitingStep() >= 0) return {Outcome::deadEnd, -1, "nothing to raise"};
                    // A raise only makes the cat stand up: the try plays on.
                    const int frame = level()->currentFrame();
                    stage().queuePress(level()->at(idleName).id());
                    tick();
                    if (level() && level()->currentFrame() != frame + 1)
                        hijacked_ = "the raise moved the level from frame " + std::to_string(frame) + " to " +
                                    std::to_string(level()->currentFrame());
                    return settle();
                }
            }
            if (left() || waitingStep() >= 0) return {Outcome::deadEnd, -1, "nothing to raise"};
            tick();
        }
        return {Outcome::deadEnd, -1, "nothing to raise"};
    }

    // Handlers of the level on the cats and the start control beyond the step's own four.
    std::vector<std::string> extras(const StepDef& s) {
        std::vector<std::string> out;
        rt::Clip& l = *level();
        const std::set<std::string_view> own{s.swipe, s.release, s.otherPress, s.startPress};
        for (std::string_view inst : {"B_GATTONE", "S_GATTINO", "btn_attivo"}) {
            rt::Clip* c = l.findPath(inst);
            if (!c) continue;
            for (const auto& e : c->listeners().entries())
                if (e.removedSeq == 0 && e.owner == l.id() && !own.count(e.name))
                    out.push_back(e.name + " on " + std::string(inst));
        }
        return out;
    }

    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const rt::Report& r : stage().reports())
            out.push_back(r.clip + " frame " + std::to_string(r.frame) + ": " + r.message);
        return out;
    }

    std::string hijacked_;  // set when a raise did more than raise

private:
    const ChapterTable& chapter_;
    std::ostream null_{nullptr};
    rt::StreamTrace trace_{null_};
    headless::Session session_;
};

}  // namespace

Result explore(const rt::AssetLibrary& assets, const rt::ClipFactory& factory,
               const std::vector<std::pair<std::string, double>>& sounds, const ChapterTable& chapter) {
    Result r;
    std::map<int, std::vector<Choice>> pathTo;  // step -> the choices that first reached it
    std::deque<int> todo;
    std::set<std::string> extras, problems;
    std::map<int, std::set<std::string>> reachesExit;

    auto noteReports = [&](Book& b, const std::string& where) {
        for (const std::string& rep : b.reports()) problems.insert(where + ": report " + rep);
    };
    auto arrive = [&](Book& b, const Outcome& o, const std::vector<Choice>& path) {
        if (o.kind != Outcome::atStep) return;
        for (const std::string& e : b.extras(chapter.steps[o.step])) extras.insert(o.text + ": " + e);
        if (pathTo.count(o.step)) return;
        pathTo[o.step] = path;
        r.steps.push_back(o.text);
        todo.push_back(o.step);
    };

    {
        Book b(assets, factory, sounds, chapter);
        Outcome first = b.settle();
        ++r.paths;
        noteReports(b, "opening");
        if (first.kind != Outcome::atStep) problems.insert("opening: " + first.text);
        arrive(b, first, {});
    }
    while (!todo.empty()) {
        const int from = todo.front();
        todo.pop_front();
        const StepDef& s = chapter.steps[from];
        for (const Choice& c : kChoices) {
            if (c.select && s.otherPress.empty()) continue;
            std::vector<Choice> path = pathTo[from];
            Book b(assets, factory, sounds, chapter);
            Outcome o = b.settle();
            for (const Choice& p : path) o = b.apply(chapter.steps[o.step], p);
            o = b.apply(s, c);
            ++r.paths;
            const std::string what = std::string(s.name) + ", " + describe(s, c);
            if (o.text == "nothing to raise") continue;
            noteReports(b, what);
            r.edges.push_back({std::string(s.name), describe(s, c), o.text});
            if (o.kind == Outcome::deadEnd) problems.insert(what + ": " + o.text);
            if (!b.hijacked_.empty()) problems.insert(what + ": " + b.hijacked_ + " (a handler left armed)");
            if (o.kind == Outcome::exit && o.text != "exit " + std::string(chapter.next))
                problems.insert(what + ": left into the wrong scene (" + o.text + ")");
            if (c.select && (o.kind != Outcome::atStep || chapter.steps[o.step].active == s.active))
                problems.insert(what + ": the selection did not end in the pressed cat's step (" + o.text + ")");
            path.push_back(c);
            arrive(b, o, path);
        }
    }

    // Every step must still be able to reach the exit.
    std::set<std::string> good{"exit " + std::string(chapter.next)};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Edge& e : r.edges)
            if (good.count(e.to) && good.insert(e.from).second) grew = true;
    }
    for (const std::string& s : r.steps)
        if (!good.count(s)) problems.insert("step " + s + " cannot reach " + std::string(chapter.next));

    r.extras.assign(extras.begin(), extras.end());
    r.problems.assign(problems.begin(), problems.end());
    return r;
}

void printText(std::ostream& out, const ChapterTable& chapter, const Result& r) {
    out << "chapter " << chapter.scene << " (" << chapter.levelType << "), exit into " << chapter.next << '\n';
    for (const std::string& name : r.steps) {
        const auto it = std::find_if(chapter.steps.begin(), chapter.steps.end(),
                                     [&](const StepDef& s) { return s.name == name; });
        out << "step " << name << " at \"" << it->startLabel << "\": "
            << (it->active == Cat::big ? "big cat" : "kitten") << " active\n";
        for (const Edge& e : r.edges)
            if (e.from == name) out << "  " << e.choice << " -> " << e.to << '\n';
    }
    for (const std::string& e : r.extras) out << "also armed at " << e << '\n';
    out << r.paths << " paths, " << r.edges.size() << " choices\n";
    for (const std::string& p : r.problems) out << "problem: " << p << '\n';
    if (r.ok()) out << "every path reaches " << chapter.next << '\n';
}

void printDot(std::ostream& out, const ChapterTable& chapter, const Result& r) {
    out << "digraph \"" << chapter.scene << "\" {\n  rankdir=LR;\n";
    for (const std::string& s : r.steps) out << "  \"" << s << "\" [shape=box];\n";
    for (const Edge& e : r.edges)
        out << "  \"" << e.from << "\" -> \"" << e.to << "\" [label=\"" << e.choice << "\"];\n";
    out << "}\n";
}

}  // namespace explorer
