#include "runtime/asset_check.h"

#include "runtime/asset_loader.h"

namespace rt {

int checkAssets(const std::filesystem::path& timelinesDir, std::ostream& out) {
    const LoadResult r = loadTimelines(timelinesDir);
    // Problem texts are already single-line and bounded; see asset_loader.cpp.
    for (const AssetProblem& p : r.problems) {
        out << p.file << ": ";
        if (!p.clip.empty()) out << p.clip << ": ";
        out << p.message << '\n';
    }
    if (!r.ok()) {
        out << r.problems.size() << (r.problems.size() == 1 ? " problem" : " problems") << '\n';
        return 1;
    }
    out << "assets ok (" << r.library.clips().size() << (r.library.clips().size() == 1 ? " clip)" : " clips)") << '\n';
    return 0;
}

}  // namespace rt
