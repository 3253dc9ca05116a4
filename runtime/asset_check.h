#pragma once
// The --check-assets entry: loads every timeline file and reports what is wrong.
#include <filesystem>
#include <ostream>

namespace rt {

// Prints one line per problem ("FILE: CLIP: message", or "FILE: message" for a
// problem with the file as a whole), then "N problems" or "assets ok (N clips)".
// Returns 0 when clean, 1 otherwise.
int checkAssets(const std::filesystem::path& timelinesDir, std::ostream& out);

}  // namespace rt
