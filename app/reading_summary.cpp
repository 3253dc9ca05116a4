/*
 * Sits in front of another trace, keeping the details of each "scene" line while forwarding every
 * line; write() then turns the kept names into the closing report, so call it after the last
 * line().
 */
#include "app/reading_summary.h"

#include <cmath>
#include <cstdio>

#include "app/book.h"
#include "runtime/text.h"

namespace app {

namespace {

// "6 min 13.4 s", "0.06 s".
std::string duration(double seconds) {
    char text[64];
    if (seconds >= 60) {
        // 373.4 s gives floor(6.22) = 6 minutes, leaving 373.4 - 360 = 13.4 s.
        const double minutes = std::floor(seconds / 60);
        std::snprintf(text, sizeof text, "%.0f min %.1f s", minutes, seconds - minutes * 60);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    }
    return text;
}

}  // namespace

void ReadingSummary::line(std::uint64_t tick, std::string_view kind, std::string_view details) {
    // Copied, since the view may not outlive this call; a scene traced twice is listed and counted
    // twice.
    if (kind == "scene") scenes_.emplace_back(details);
    next_.line(tick, kind, details);
}

void ReadingSummary::write(std::ostream& out, std::uint64_t ticks, double bookSeconds, double tookSeconds) const {
    std::string list;
    std::string ending;
    for (const std::string& s : scenes_) {
        list += (list.empty() ? "" : ", ") + s;
        // The last ending in the list wins; with none, the string stays empty and "none reached"
        // is printed.
        if (isEnding(s)) ending = s;
    }
    // Scene names come from the assets: no control character reaches the terminal.
    out << "storybook: read " << scenes_.size() << (scenes_.size() == 1 ? " scene: " : " scenes: ")
        << rt::escapeControls(list, false) << '\n';
    out << "storybook: ending: " << (ending.empty() ? std::string("none reached") : rt::escapeControls(ending, false))
        << '\n';
    out << "storybook: book time: " << duration(bookSeconds) << " (" << ticks << " ticks)\n";
    out << "storybook: took " << duration(tookSeconds) << '\n';
}

}  // namespace app
