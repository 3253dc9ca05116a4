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
// there reads as absent. The read and the write are one step under the store's
// lock, so two players sharing the store never both end on the same reading.
std::string_view advanceEndingRotation(rt::Stage& stage) {
    return endingScene(stage.updateStore(kEndingsStore, kEndingsKey, nextEnding));
}

}  // namespace book
