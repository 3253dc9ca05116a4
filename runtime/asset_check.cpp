#include "runtime/asset_check.h"

#include "runtime/asset_loader.h"
#include "runtime/text.h"

namespace rt {

int checkAssets(const std::filesystem::path& timelinesDir, std::ostream& out) {
    const LoadResult r = loadTimelines(timelinesDir);
    // Problem texts are already single-line and bounded (see asset_loader.cpp);
    // bytes beyond ASCII are passed on there, and C1 controls are escaped here.
    for (const AssetProblem& p : r.problems)
        out << escapeControls(p.file + ": " + (p.clip.empty() ? "" : p.clip + ": ") + p.message, false) << '\n';
    if (!r.ok()) {
        out << r.problems.size() << (r.problems.size() == 1 ? " problem" : " problems") << '\n';
        return 1;
    }
    out << "assets ok (" << r.library.clips().size() << (r.library.clips().size() == 1 ? " clip)" : " clips)") << '\n';
    return 0;
}

}  // namespace rt
