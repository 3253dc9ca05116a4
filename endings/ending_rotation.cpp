#include "endings/ending_rotation.h"

#include "runtime/stage.h"

namespace book {

double nextEnding(std::optional<double> finali) {
    const double next = finali ? *finali + 1 : 1;
    return next >= 5 ? 1 : next;
}

std::string_view endingScene(double finali) {
    for (std::size_t i = 0; i < kEndingScenes.size(); ++i)
        if (finali == static_cast<double>(i + 1)) return kEndingScenes[i];
    return kEndingScenes.front();
}

// The store only ever holds finite numbers: whatever else a damaged file had
// there reads as absent.
std::string_view advanceEndingRotation(rt::Stage& stage) {
    const double finali = nextEnding(stage.storeValue(kEndingsStore, kEndingsKey));
    stage.writeStore(kEndingsStore, kEndingsKey, finali);
    return endingScene(finali);
}

}  // namespace book
