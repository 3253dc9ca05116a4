#pragma once
// The built player run in a window of a virtual X server, and what its
// screenshot shows, for the tests that drive the desktop player from outside.
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/shell_words.h"

namespace sdltest {

inline const std::filesystem::path kPlayer = std::filesystem::path(STORYBOOK_BIN_DIR) / "storybook";

struct Shot {
    int width = 0, height = 0;
    std::size_t lit = 0;        // pixels that are not black
    std::size_t cyan = 0;       // the debug overlay's hit-area outlines
    std::size_t ringYellow = 0; // the focus ring's (also the title letters')
    std::set<Uint32> colours;   // distinct colours (capped)
};

inline Shot readShot(const std::filesystem::path& png) {
    Shot s;
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return s;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!img) return s;
    s.width = img->w;
    s.height = img->h;
    for (int y = 0; y < img->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(img->pixels) + std::ptrdiff_t(y) * img->pitch;
        for (int x = 0; x < img->w; ++x) {
            const Uint8 r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
            if (r > 16 || g > 16 || b > 16) ++s.lit;
            if (r < 40 && g > 215 && b > 215) ++s.cyan;
            if (r == 0xf7 && g == 0xb7 && b == 0x33) ++s.ringYellow;
            if (s.colours.size() < 1000) s.colours.insert(Uint32(r) << 16 | Uint32(g) << 8 | b);
        }
    }
    SDL_FreeSurface(img);
    return s;
}

struct PlayerRun {
    int status = -1;  // the exit status; -1 when it did not exit (a signal)
    std::string trace, errors;
};

// Runs the player in `dir` on X display `display`, replaying `replayJson`, with
// `args` (and `env`, assignments before it); its trace goes to dir/trace.txt.
inline PlayerRun runPlayer(const std::filesystem::path& dir, const std::string& display, const std::string& replayJson,
                           const std::string& args, const std::string& env = "") {
    using testsupport::quoted;
    std::ofstream(dir / "replay.json") << replayJson;
    const std::string cmd =
        "cd " + quoted(dir.string()) + " && env DISPLAY=" + display +
        " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + quoted((dir / "data").string()) +
        // X's own libraries keep allocations to the end; the sanitized build's
        // leak check is for the book's code, which the other tests cover.
        " ASAN_OPTIONS=detect_leaks=0 " + env + " " + quoted(kPlayer.string()) +
        " --replay replay.json --trace trace.txt " + args + " >out.txt 2>err.txt";
    const int rc = std::system(cmd.c_str());
    PlayerRun run;
    run.trace = testsupport::slurp(dir / "trace.txt");
    run.errors = testsupport::slurp(dir / "err.txt");
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return run;
}

}  // namespace sdltest
