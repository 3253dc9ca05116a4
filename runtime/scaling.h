#pragma once
// Fitting the fixed-size stage onto a screen: "show all", aligned to the top.
// The whole stage is always visible at one uniform scale; it is centred horizontally
// and pinned to the top edge. Whatever screen is left over (sides on wide screens,
// bottom on tall ones) still shows stage content: artwork drawn beyond the stage
// edges is visible there rather than clipped.
#include "runtime/geometry.h"

namespace rt {

struct StageScaling {
    double scale = 1;    // screen pixels per stage unit
    double offsetX = 0;  // screen position of the stage origin
    double offsetY = 0;
    Rect visibleStageArea;  // the whole screen, in stage units

    Point toStage(Point screenPx) const { return {(screenPx.x - offsetX) / scale, (screenPx.y - offsetY) / scale}; }
    Point toScreen(Point stage) const { return {stage.x * scale + offsetX, stage.y * scale + offsetY}; }
};

// A screen or stage size that is not positive (a window not laid out yet, say) gets
// scale 1, no offsets and the stage itself as the visible area, so callers never
// divide by zero.
StageScaling computeScaling(int screenW, int screenH, double stageW = 1024, double stageH = 768);

}  // namespace rt
