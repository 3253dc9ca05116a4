#pragma once
// Headless scripts: the input a tester gives the book and the checks made on it.
//
// One command per line; blank lines are skipped; a word starting with '#'
// begins a comment that runs to the end of the line. Words are separated by
// spaces or tabs. P is an instance path from the story timeline, dotted
// ("livello.B_GATTONE"); "**" as a part stands for any chain of instances,
// none included ("transizione.**.btn_credits", the first match depth first);
// "." alone is the story timeline itself. "${NAME}" anywhere in an argument
// is replaced, when the command runs, by the text of that story global.
//
//   input       press P | release P | tap P | touch P | swipe P DX DY
//               pan DX DY | pan-end DX DY | deactivate | activate | key back
//               web-location URL | web-unasked URL | web-error [io|other]
//   waiting     wait frames N | wait ms N | wait scene NAME | wait label P LABEL
//               wait frame P N | wait stopped P
//   checks      expect scene NAME | expect label P LABEL | expect frame P N|<N|>N
//               expect global NAME VALUE | expect tracks N
//   output      print P | print globals | print tracks
//   authoring   scene NAME
//
// Swipe offsets are -1, 0 or 1; pan offsets are stage units. VALUE is the
// rest of the line, words joined by one space (nothing: the empty text).
// Every line is checked before anything runs; each bad one is an error
// "script line N: ...".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// A wait gives up after this many ticks.
inline constexpr int kWaitLimit = 20000;
// The longest `wait ms`: ten minutes, 18 000 ticks at the book's 30 frames a
// second, so that a wait the script allows can come true within kWaitLimit.
inline constexpr std::int64_t kMaxWaitMs = 600000;
// Larger script files are refused unread; the whole reading is a few kilobytes.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

enum class Op : std::uint8_t {
    press, release, tap, touch, swipe, pan, panEnd, deactivate, activate, keyBack, webLocation, webUnasked, webError,
    waitFrames, waitMs, waitScene, waitLabel, waitFrame, waitStopped,
    expectScene, expectLabel, expectFrame, expectGlobal, expectTracks,
    print, printGlobals, printTracks,
    scene,
};

enum class Compare : std::uint8_t { equal, less, greater };

struct Command {
    int line = 0;
    Op op = Op::waitFrames;
    std::string text;   // as written, words joined by one space, for messages
    std::string path;   // P
    std::string name;   // scene, label, global, URL or web error kind
    std::string value;  // expect global
    int dx = 0, dy = 0;          // swipe
    double panX = 0, panY = 0;   // pan, pan-end
    std::int64_t number = 0;     // frames, frame, tracks
    double ms = 0;               // wait ms
    Compare compare = Compare::equal;
};

struct Script {
    std::vector<Command> commands;
    std::vector<std::string> errors;  // in line order
    bool ok() const { return errors.empty(); }
};

Script parseScript(std::string_view text);

// Why a path cannot name an instance ("empty part in 'a..b'"), or empty when it can.
std::string pathProblem(std::string_view path);

}  // namespace headless
