#pragma once
// SDL events to stage input. Mouse buttons and fingers become strokes for the
// StrokeRecognizer (SDL's mouse copies of touches are ignored, so a touch counts
// once); Escape and the Back key become the Back key; focus and minimising become
// deactivate and activate. Positions go through the window's ScreenMapping, so a
// point in the extra width beside the stage has stage x below 0 or beyond 1024.
#include <SDL.h>

#include "platform/sdl/activity.h"
#include "platform/sdl/stroke.h"
#include "platform/sdl/window.h"

namespace rt {
class Stage;
}

namespace sdl {

class InputTranslator {
public:
    explicit InputTranslator(rt::Stage& stage, GestureThresholds thresholds = {});

    // Returns true when the event was input for the stage.
    bool handle(const SDL_Event& e, const ScreenMapping& mapping);
    // Before each stage tick.
    void beginTick() { strokes_.beginTick(); }

    const StrokeRecognizer& strokes() const { return strokes_; }

private:
    void setActive(std::optional<bool> change);

    rt::Stage& stage_;
    StrokeRecognizer strokes_;
    ActivityTracker activity_;
};

}  // namespace sdl
