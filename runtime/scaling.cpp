/*
 * Computes the uniform scale, screen offset and visible stage area that fit a stage onto a screen.
 */
#include "runtime/scaling.h"

#include <algorithm>
#include <cmath>

namespace rt {

StageScaling computeScaling(int screenW, int screenH, double stageW, double stageH) {
    StageScaling out;
    out.visibleStageArea = {0, 0, stageW, stageH};
    // Written as !(x > 0) so NaN stage sizes take the fallback too.
    if (screenW <= 0 || screenH <= 0 || !(stageW > 0) || !(stageH > 0) || !std::isfinite(stageW) ||
        !std::isfinite(stageH)) {
        return out;
    }
    const double w = screenW;
    const double h = screenH;
    out.scale = std::min(w / stageW, h / stageH);
    out.offsetX = (w - stageW * out.scale) / 2;
    out.offsetY = 0;
    // For a 1024x768 stage on a 2048x768 screen, scale is 1 and offsetX 512, so the visible area
    // starts at x = -512 and is 2048 wide.
    out.visibleStageArea = {-out.offsetX / out.scale, 0, w / out.scale, h / out.scale};
    return out;
}

}  // namespace rt
