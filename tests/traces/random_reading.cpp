#include "tests/traces/random_reading.h"

#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"

namespace traces {

namespace {

constexpr std::string_view kHome = "bottone_home.btn_click_home";

// A clip a child could put a finger on now, and what it listens for.
struct Target {
    rt::Clip* clip;
    std::string path;
    bool touch = false, press = false, release = false, click = false, swipe = false;
};

// A path the script can name again: one word, and the first clip by that name.
bool nameable(const rt::Clip& root, const rt::Clip& c, const std::string& path) {
    if (path.empty() || !headless::pathProblem(path).empty()) return false;
    for (char ch : path)
        if (ch == ' ' || ch == '\t' || ch == '#' || ch == '$' || ch == '*' || static_cast<unsigned char>(ch) < 0x20)
            return false;
    return root.findPath(path) == &c;
}

// Depth first, in depth order, the shown clips with input handlers armed on them.
void collect(const rt::Clip& root, rt::Clip& c, std::vector<Target>& out) {
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        rt::Clip& child = c.childAt(i);
        if (!child.visible() || child.isAbsent()) continue;
        Target t{&child, {}};
        for (const rt::ListenerList::Entry& e : child.listeners().entries()) {
            if (e.removedSeq != 0) continue;
            switch (e.type) {
                case rt::EventType::touchBegin: t.touch = true; break;
                case rt::EventType::press: t.press = true; break;
                case rt::EventType::release: t.release = true; break;
                case rt::EventType::click: t.click = true; break;
                case rt::EventType::swipe: t.swipe = true; break;
                default: break;
            }
        }
        if (t.touch || t.press || t.release || t.click || t.swipe) {
            t.path = child.path();
            // The home button has a way of its own, or readings would mostly leave at once.
            if (t.path != kHome && nameable(root, child, t.path)) out.push_back(std::move(t));
        }
        collect(root, child, out);
    }
}

class Child {
public:
    Child(headless::Session& session, std::uint64_t seed) : session_(session), random_(seed) {}

    void read(const std::string& scene) {
        say("scene " + scene);
        session_.stage().jumpToScene(scene);
        while (left() > 0) step();
    }
    std::string script() const { return script_.str(); }

private:
    rt::Stage& stage() { return session_.stage(); }
    std::uint64_t left() {
        const std::uint64_t t = stage().tickCount();
        return t >= kReadingTicks ? 0 : kReadingTicks - t;
    }
    // A draw in [0, n): the engine's sequence is fixed by the standard, the
    // distributions' are not.
    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    void step() {
        std::vector<Target> targets;
        collect(stage().root(), stage().root(), targets);
        const std::uint64_t r = below(100);
        if (!targets.empty() && r < 55) return input(targets[below(targets.size())]);
        if (r < 88) return wait(below(10) < 7 ? 1 + below(15) : 16 + below(105));
        if (r < 93) {
            queue("deactivate", [this] { stage().queueDeactivate(); });
            wait(1 + below(60));
            queue("activate", [this] { stage().queueActivate(); });
            return;
        }
        if (r < 96) {
            // It wants two taps; a child sometimes gives one.
            if (!stage().root().findPath(kHome)) return wait(1 + below(10));
            tapOn(std::string(kHome));
            if (below(4) == 0) return;
            wait(1 + below(6));
            return tapOn(std::string(kHome));
        }
        queue("key back", [this] { stage().queueKeyBack(); });
    }

    void input(const Target& t) {
        std::vector<std::string_view> ways;
        if (t.touch) ways.push_back("touch");
        if (t.press) ways.push_back("press");
        if (t.release) ways.push_back("release");
        if (t.press || t.release || t.click) ways.push_back("tap");
        if (t.swipe) ways.push_back("swipe");
        const std::string_view way = ways[below(ways.size())];
        const rt::ClipId id = t.clip->id();
        if (way == "tap") return tapOn(t.path);
        if (way == "touch") return queue("touch " + t.path, [&] { stage().queueTouchBegin(id); });
        if (way == "press") return queue("press " + t.path, [&] { stage().queuePress(id); });
        if (way == "release") return queue("release " + t.path, [&] { stage().queueRelease(id); });
        int dx = 0, dy = 0;
        while (dx == 0 && dy == 0) {
            dx = static_cast<int>(below(3)) - 1;
            dy = static_cast<int>(below(3)) - 1;
        }
        queue("swipe " + t.path + " " + std::to_string(dx) + " " + std::to_string(dy), [&] {
            // One stroke, as the runner gives it.
            stage().queuePress(id);
            stage().queueSwipe(id, dx, dy);
            stage().queueRelease(id);
            stage().queueClick(id);
        });
    }

    void tapOn(const std::string& path) {
        rt::Clip* c = stage().root().findPath(path);
        if (!c) return;
        const rt::ClipId id = c->id();
        queue("tap " + path, [&] {
            stage().queuePress(id);
            stage().queueRelease(id);
            stage().queueClick(id);
        });
    }

    template <class Queue>
    void queue(const std::string& line, Queue&& q) {
        say(line);
        q();
    }

    // As the runner's `wait frames N`: sound moves on, then the frame is made.
    void wait(std::uint64_t frames) {
        if (frames > left()) frames = left();
        if (frames == 0) return;
        say("wait frames " + std::to_string(frames));
        for (std::uint64_t i = 0; i < frames; ++i) {
            const double rate = stage().frameRate();
            session_.mixer().tick(rate);
            stage().tick();
        }
    }

    void say(const std::string& line) { script_ << line << '\n'; }

    headless::Session& session_;
    std::mt19937_64 random_;
    std::ostringstream script_;
};

}  // namespace

RandomReading readAtRandom(const BookReading& book, const std::string& scene, std::uint64_t seed,
                           const std::filesystem::path& store) {
    RandomReading out;
    out.outcome = book.read(seed, store, [&](headless::Session& session) {
        Child child(session, seed);
        child.read(scene);
        out.script = child.script();
        // The runner's own ending: one more tick for input still queued, then "end".
        std::ostringstream errors;
        headless::Runner runner(session, errors);
        return runner.run(headless::parseScript(""), {.maxFrames = {}, .strict = true});
    });
    return out;
}

}  // namespace traces
