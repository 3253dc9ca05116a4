#pragma once
// Runs the book with no window and no audio device, from a script or for a
// number of frames, deterministically: the clock is virtual (each tick lasts
// 1/frameRate seconds), randomness is seeded, and nothing printed depends on
// time, addresses or hash order.
//
// Inputs are queued on the stage and delivered at the next tick; the runner
// does not tick after an input. Waits tick:
//  - `wait frames N` ticks N times; `wait ms N` until the virtual clock has
//    moved on by N ms or more (at the frame rate of each tick);
//  - the other waits first run one tick if input is still queued (so they
//    see what the input did), then tick until their condition holds; one that
//    already holds ends at once. A path that does not exist is "not yet".
// A wait gives up after kWaitLimit ticks. Checks, prints and `scene` do not
// tick. When the script is done the runner ticks once more, so input queued
// at the end is delivered, and stops.
//
// A failed wait or check, or a path that does not exist for an input, check
// or print, ends the run with status 1 and one line on the error stream:
//   script line 7: expect label livello.B_GATTONE standby: saw 'touch'
//   script line 9: tap livello.nope: path 'livello.nope' does not exist
//   script line 12: wait scene 01_SC01_MURETTO: saw '00_INTRO' after 20000 ticks
//
// Trace lines the runner writes itself (the runtime writes the others):
//   print P frame=N label=L playing=0|1   (P resolved; "." for the story timeline)
//   global NAME=VALUE                      (print globals, one per field)
//   track NAME, then tracks N              (print tracks)
//   back default                           (a Back key nobody cancelled)
//   end | end max-frames | end failed      (the last line of every run)
//
// Each stage report is written to the error stream once, when it happens, as
// "report: tick T, WHERE frame F: MESSAGE"; with `strict` any report makes
// the run end with status 1.
// Control characters in these lines are written as %XX (runtime/text.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/headless/fake_web.h"
#include "platform/headless/script.h"
#include "platform/headless/virtual_mixer.h"
#include "runtime/stage.h"

namespace headless {

// Ticks of a run without a script: 30 s at the default 30 fps.
inline constexpr std::uint64_t kDefaultFrames = 900;

struct SessionSettings {
    rt::DeviceInfo device;
    std::uint64_t seed = 1;
    std::filesystem::path storeDir;
};

// The stage and the headless services it runs on, made and torn down together.
// Fill the mixer (addSounds) before starting the stage.
class Session {
public:
    Session(const rt::AssetLibrary& assets, const rt::ClipFactory& factory, rt::Trace& trace,
            SessionSettings settings);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    rt::Stage& stage() { return stage_; }
    VirtualMixer& mixer() { return mixer_; }
    FakeWeb& web() { return web_; }
    rt::LocalStore& store() { return store_; }

private:
    VirtualMixer mixer_;
    FakeWeb web_;
    rt::LocalStore store_;
    rt::SeededRandom random_;
    rt::Stage stage_;  // last: it holds references to the services above
};

struct RunSettings {
    std::optional<std::uint64_t> maxFrames;  // never tick past this many ticks from launch
    bool strict = false;
};

class Runner {
public:
    Runner(rt::Stage& stage, VirtualMixer& mixer, std::ostream& errors);
    Runner(Session& session, std::ostream& errors) : Runner(session.stage(), session.mixer(), errors) {}

    // The stage must be started. Returns the exit status: 0, 1 for a failure,
    // 2 (with the errors written, nothing run) for a script with bad lines.
    int run(const Script& script, const RunSettings& settings);
    // Without a script: maxFrames ticks, kDefaultFrames unless given.
    int run(const RunSettings& settings);

    // The clip a path names now (after any ${NAME} was replaced), or null.
    rt::Clip* find(std::string_view path);

private:
    enum class Outcome : std::uint8_t { next, failed, capped };
    struct Probe {
        bool holds = false;
        bool missing = false;  // the path named nothing
        std::string seen;
    };

    Outcome execute(const Command& c);
    // Queues an input; `path` and `text` are the command's, with globals replaced.
    Outcome input(const Command& c, const std::string& path, const std::string& text);
    Outcome check(const Command& c, const Probe& p);
    Outcome waitUntil(const Command& c, bool deliverPending, const std::function<Probe()>& probe);
    bool tick();  // false when the frame cap is reached
    int finish(Outcome outcome, bool strict);
    bool substitute(const Command& c, std::string& text);
    const rt::GlobalsView* globals();
    std::optional<std::string> global(std::string_view name);
    void fail(const Command& c, std::string_view what);
    void say(std::string_view line);  // one line on the error stream
    void showReports();

    rt::Stage& stage_;
    VirtualMixer& mixer_;
    std::ostream& errors_;
    std::optional<std::uint64_t> cap_;
    bool pending_ = false;    // input queued since the last tick
    std::size_t reportsShown_ = 0;
};

}  // namespace headless
