/*
 * Turns SDL events into strokes, Back keys and activity changes for the stage. Pointer positions
 * are mapped to stage units first and go to the stroke recognizer with the event's own timestamp,
 * while Back and activation are queued on the stage directly. The result tells the caller whether
 * the event was taken, even where a window event changed nothing.
 */
#include "platform/sdl/input.h"

#include "runtime/stage.h"

namespace sdl {

namespace {
// Mouse strokes and finger strokes share one id space; fingers keep SDL's ids,
// which are per touch device, so the device goes into the id as well.
constexpr PointerId kMouse = -1;
// The device fills the upper 32 bits: touchId 1 with fingerId 2 gives 4294967298 before the cast,
// while finger 2 of device 2 gives 8589934594, so the two strokes stay apart.
PointerId fingerId(const SDL_TouchFingerEvent& f) {
    return static_cast<PointerId>((static_cast<std::uint64_t>(f.touchId) << 32) ^ static_cast<std::uint64_t>(f.fingerId));
}
}  // namespace

InputTranslator::InputTranslator(rt::Stage& stage, GestureThresholds thresholds)
    : stage_(stage), strokes_(stage, thresholds) {}

void InputTranslator::setActive(std::optional<bool> change) {
    // No value means the tracker saw no change, so the stage is not told the same state twice.
    if (!change) return;
    if (*change) {
        stage_.queueActivate();
    } else {
        // A pointer held down as the window goes away will not come back up here.
        strokes_.cancelAll();
        stage_.queueDeactivate();
    }
}

bool InputTranslator::handle(const SDL_Event& e, const ScreenMapping& m) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                strokes_.down(kMouse, m.windowToStage({double(e.button.x), double(e.button.y)}), e.button.timestamp);
            else
                strokes_.up(kMouse, m.windowToStage({double(e.button.x), double(e.button.y)}), e.button.timestamp);
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; hovering is left to others.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            strokes_.move(kMouse, m.windowToStage({double(e.motion.x), double(e.motion.y)}), e.motion.timestamp);
            return true;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, not pixels, hence a different
            // mapping from the mouse's.
            strokes_.down(fingerId(e.tfinger), m.normalizedToStage(e.tfinger.x, e.tfinger.y), e.tfinger.timestamp);
            return true;
        case SDL_FINGERMOTION:
            strokes_.move(fingerId(e.tfinger), m.normalizedToStage(e.tfinger.x, e.tfinger.y), e.tfinger.timestamp);
            return true;
        case SDL_FINGERUP:
            strokes_.up(fingerId(e.tfinger), m.normalizedToStage(e.tfinger.x, e.tfinger.y), e.tfinger.timestamp);
            return true;
        case SDL_KEYDOWN:
            // A held key would otherwise queue one Back after another.
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                stage_.queueKeyBack();
                return true;
            }
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setActive(activity_.focus(false)); return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(activity_.focus(true)); return true;
                case SDL_WINDOWEVENT_MINIMIZED: setActive(activity_.minimized(true)); return true;
                // Maximizing also ends the minimized state, since a window can go straight from
                // one to the other.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: setActive(activity_.minimized(false)); return true;
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace sdl
