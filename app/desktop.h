#pragma once
// The desktop player: a window, the audio device, the user's own store.
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "platform/headless/catalogue.h"
#include "runtime/stage.h"

namespace app {

// Runs the book in a window until it closes (or the screenshot is saved) and
// returns the exit status. Returns nothing when there is no display, after one
// line on standard error, so the caller can run headless instead. The stores
// live in `storeFolder` (app/options.h says where). `launched` is
// when the process started, for --stats; the catalogue says each sound's kind,
// for the volume of its kind.
std::optional<int> runDesktop(const Options& options, const std::filesystem::path& storeFolder,
                              const rt::AssetLibrary& assets,
                              const headless::Catalogue& catalogue, rt::Trace& trace,
                              std::chrono::steady_clock::time_point launched);

}  // namespace app
