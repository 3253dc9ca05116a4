/*
 * Finds the folder with the book's data. The executable's folder and the XDG_DATA_DIRS value
 * become an ordered list of candidates, which is then probed on disk and can also be worded for an
 * error message.
 */
#include "app/data_dir.h"

#include <SDL.h>

#include <string_view>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::vector<fs::path> dataDirCandidates(const std::optional<fs::path>& exeDir, const char* xdgDataDirs) {
    std::vector<fs::path> out;
    // From /opt/x/bin/ this gives /opt/x/share/storybook; the .. is folded away as text, without
    // following links.
    if (exeDir) out.push_back((*exeDir / ".." / "share" / "storybook").lexically_normal());
    const std::string_view dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // With <=, a trailing colon yields one last empty entry, which the test below skips.
    while (start <= dirs.size()) {
        const std::size_t colon = dirs.find(':', start);
        const std::string_view entry = dirs.substr(start, colon == std::string_view::npos ? dirs.npos : colon - start);
        if (!entry.empty() && entry.front() == '/') {
            const fs::path candidate = (fs::path(entry) / "storybook").lexically_normal();
            bool seen = false;
            for (const fs::path& p : out) seen = seen || p == candidate;
            if (!seen) out.push_back(candidate);
        }
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return out;
}

std::optional<fs::path> findDataDir(const std::vector<fs::path>& candidates) {
    for (const fs::path& p : candidates) {
        // With an error_code, a candidate that cannot be examined counts as no match instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(p / "timelines", ec)) return p;
    }
    return std::nullopt;
}

std::optional<fs::path> executableDir() {
    // SDL reads it from the system (/proc/self/exe here), which needs no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    fs::path dir(base);
    // The path above holds its own copy, so SDL's string can be freed here.
    SDL_free(base);
    return dir;
}

std::string describeCandidates(const std::vector<fs::path>& candidates) {
    std::string s = "looked in ";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) s += i + 1 == candidates.size() ? " and " : ", ";
        s += candidates[i].string();
    }
    return candidates.empty() ? "nowhere to look" : s;
}

}  // namespace app
