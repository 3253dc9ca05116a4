/*
 * Turns keyboard events into focus moves and into touches, swipes and pans queued on the stage. No
 * list of stops is kept: for each key that needs one, and for each query while the ring shows, the
 * clip tree is walked again, and the remembered clip id and path are looked up in the fresh list.
 * An index is therefore good only for the list it was found in. A press outlives its event: the
 * clip and key are held until that key comes up, the window loses focus, or another Enter or Space
 * arrives.
 */
#include "platform/sdl/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/stage.h"

namespace sdl {

namespace {

using rt::EventType;

// Pan is left out on purpose of the kinds tested: a clip that listens for pans alone is no stop,
// so an arrow key can pan it only through the stage's own listeners.
bool armed(const rt::Clip& c) {
    const rt::ListenerList& l = c.listeners();
    for (const EventType t : {EventType::touchBegin, EventType::press, EventType::release, EventType::click,
                              EventType::swipe})
        if (l.count(t) != 0) return true;
    return false;
}

// Starts inside out (minimum above maximum), so any() stays false until a rectangle is added. All
// four corners are mapped because under a rotation any of them may become the extreme one.
struct Bounds {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
    bool any() const { return x1 >= x0; }
    void add(const rt::Matrix& m, const rt::Rect& r) {
        for (const rt::Point p : {rt::Point{r.x, r.y}, rt::Point{r.x + r.width, r.y},
                                  rt::Point{r.x, r.y + r.height}, rt::Point{r.x + r.width, r.y + r.height}}) {
            const rt::Point q = m.apply(p);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    }
};

// Where a touch reaches the clip, as the stage's hit test sees it: its hit shape,
// else its drawing and its children's. `world` maps its space to output pixels.
void touchArea(const rt::Clip& c, const rt::Matrix& world, Bounds& b) {
    const rt::HitShape& hit = c.def().hit;
    if (hit.kind != rt::HitShape::Kind::none) {
        b.add(world, hit.area);
        return;
    }
    if (const rt::ArtSpan* art = c.currentArt(); art && art->bounds) b.add(world, *art->bounds);
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        const rt::Clip& child = c.childAt(i);
        if (child.visible()) touchArea(child, world * child.matrix(), b);
    }
}

void collect(const rt::Clip& c, const rt::Matrix& world, int width, int height,
             std::vector<KeyboardFocus::Stop>& out) {
    if (!c.visible()) return;
    if (armed(c)) {
        Bounds b;
        touchArea(c, world, b);
        if (b.any()) {
            // Rounded outwards to whole pixels, then cut to the window: an x range of -3.2 to 10.4
            // gives x 0 and width 11. A box wholly outside ends up with no width or height and is
            // dropped.
            const int x0 = std::max(0, int(std::floor(b.x0))), y0 = std::max(0, int(std::floor(b.y0)));
            const int x1 = std::min(width, int(std::ceil(b.x1))), y1 = std::min(height, int(std::ceil(b.y1)));
            if (x1 > x0 && y1 > y0) out.push_back({c.id(), c.path(), SDL_Rect{x0, y0, x1 - x0, y1 - y0}});
        }
    }
    // Goes on below a clip that is itself a stop, so an armed child inside an armed parent is a
    // stop of its own.
    for (std::size_t i = 0; i < c.numChildren(); ++i) collect(c.childAt(i), world * c.childAt(i).matrix(), width, height, out);
}

double middle(const SDL_Rect& r) { return r.x + r.w / 2.0; }

}  // namespace

std::vector<KeyboardFocus::Stop> KeyboardFocus::stops(const ScreenMapping& m) const {
    std::vector<Stop> out;
    if (!stage_.hasRoot()) return out;
    const rt::StageScaling& s = m.scaling;
    const rt::Matrix screen{s.scale, 0, 0, s.scale, s.offsetX, s.offsetY};
    rt::Clip& root = stage_.root();
    collect(root, screen * root.matrix(), m.outputWidth, m.outputHeight, out);
    // Stable, so stops with the same middle both ways keep the order of the tree walk and Tab's
    // order does not change between calls.
    std::stable_sort(out.begin(), out.end(), [](const Stop& a, const Stop& b) {
        const double ax = middle(a.box), bx = middle(b.box);
        if (ax != bx) return ax < bx;
        return a.box.y + a.box.h / 2.0 < b.box.y + b.box.h / 2.0;
    });
    return out;
}

// Ids are tried over the whole list before paths, so the clip itself wins over another one at its
// path. A match by path takes over the new id, which is why this is not const.
int KeyboardFocus::current(const std::vector<Stop>& stops) {
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i].id == focus_) return int(i);
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (!focusPath_.empty() && stops[i].path == focusPath_) {
            focus_ = stops[i].id;
            return int(i);
        }
    return -1;
}

void KeyboardFocus::move(const std::vector<Stop>& stops, int by) {
    shown_ = true;
    if (stops.empty()) return;
    const int n = int(stops.size());
    int at = current(stops);
    if (at >= 0) {
        // The remainder of a negative number is negative in C++, hence the added n: from stop 0 of
        // 5, a step of -1 gives (-1 + 5) % 5 = 4.
        at = ((at + by) % n + n) % n;
    } else if (by > 0) {  // on from where the focus was
        // With middles at 100, 300 and 500 and the lost focus at 300, this lands on 500. Before
        // any focus lastX_ is -1, left of every middle, so the first stop is taken.
        at = 0;
        while (at < n && middle(stops[std::size_t(at)].box) <= lastX_) ++at;
        if (at == n) at = 0;
    } else {
        // The test for lastX_ below 0 keeps the last stop when nothing was focused before.
        at = n - 1;
        while (at >= 0 && lastX_ >= 0 && middle(stops[std::size_t(at)].box) >= lastX_) --at;
        if (at < 0) at = n - 1;
    }
    const Stop& s = stops[std::size_t(at)];
    focus_ = s.id;
    focusPath_ = s.path;
    lastX_ = middle(s.box);
}

// The clip is remembered apart from the focus, so a Tab while the key is down does not send the
// release and click elsewhere.
void KeyboardFocus::press(const Stop& stop) {
    if (stage_.inputMode() == rt::InputMode::touchPoints) stage_.queueTouchBegin(stop.id);
    stage_.queuePress(stop.id);
    pressed_ = stop.id;
}

void KeyboardFocus::letGo(bool click) {
    if (!pressed_.valid()) return;
    stage_.queueRelease(pressed_);
    if (click) stage_.queueClick(pressed_);
    pressed_ = {};
    pressKey_ = SDLK_UNKNOWN;
}

void KeyboardFocus::arrow(const std::vector<Stop>& stops, int dx, int dy) {
    const int at = current(stops);
    rt::Clip* focused = at >= 0 ? stage_.get(stops[std::size_t(at)].id) : nullptr;
    // Swipe comes before pan: a clip that listens for both is only swiped.
    if (focused && focused->listeners().count(EventType::swipe) != 0) {
        stage_.queuePress(focused->id());
        stage_.queueSwipe(focused->id(), dx, dy);
        stage_.queueRelease(focused->id());
        stage_.queueClick(focused->id());
        return;
    }
    const bool clipPans = focused && focused->listeners().count(EventType::pan) != 0;
    if (!clipPans && stage_.listeners().count(EventType::pan) == 0) return;
    // An empty id stands for the stage itself, used when the focused clip does not listen for
    // pans.
    const rt::ClipId target = clipPans ? focused->id() : rt::ClipId{};
    stage_.queuePan(target, dx * kPanStep, dy * kPanStep, rt::PanPhase::update);
    stage_.queuePan(target, 0, 0, rt::PanPhase::end);
}

bool KeyboardFocus::handle(const SDL_Event& e, const ScreenMapping& m) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            shown_ = false;
            return false;
        case SDL_WINDOWEVENT:
            // A key held as the window goes away comes up elsewhere: let go, no click.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGo(false);
            return false;
        case SDL_KEYUP:
            if (e.key.keysym.sym != pressKey_ || pressKey_ == SDLK_UNKNOWN) return false;
            letGo(true);
            return true;
        case SDL_KEYDOWN:
            break;
        default:
            return false;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    int dx = 0, dy = 0;
    switch (key) {
        case SDLK_LEFT: dx = -1; break;
        case SDLK_RIGHT: dx = 1; break;
        case SDLK_UP: dy = -1; break;
        case SDLK_DOWN: dy = 1; break;
        case SDLK_TAB:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: break;
        default: return false;
    }
    // Repeats are swallowed, not passed on, so a held key acts once.
    if (e.key.repeat) return true;
    const std::vector<Stop> all = stops(m);
    if (key == SDLK_TAB) {
        move(all, (e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
    } else if (dx != 0 || dy != 0) {
        // An arrow brings the ring back only if the focus still has a stop; it never picks one.
        shown_ = shown_ || current(all) >= 0;
        arrow(all, dx, dy);
    } else {
        letGo(true);  // the last key's up was missed
        const int at = current(all);
        if (at < 0 && focusPath_.empty()) {
            move(all, 1);  // the very first key shows where the focus starts
            return true;
        }
        // While the focused clip has nothing armed (a try playing) the key presses
        // nothing: moving the focus on would let the next key press whatever lies
        // beside it, the home button or a jump ahead.
        if (at < 0 || !shown_) {
            shown_ = true;  // the first key shows where the focus is before anything is pressed
            return true;
        }
        press(all[std::size_t(at)]);
        pressKey_ = key;
    }
    return true;
}

std::optional<SDL_Rect> KeyboardFocus::ring(const ScreenMapping& m) {
    if (!shown_) return std::nullopt;
    const std::vector<Stop> all = stops(m);
    const int at = current(all);
    if (at < 0) return std::nullopt;
    return all[std::size_t(at)].box;
}

std::string KeyboardFocus::status(const ScreenMapping& m) {
    if (!shown_) return {};
    const std::vector<Stop> all = stops(m);
    const int at = current(all);
    if (at < 0) return "focus none (" + std::to_string(all.size()) + " to press)";
    return "focus " + all[std::size_t(at)].path + " (" + std::to_string(at + 1) + " of " + std::to_string(all.size()) +
           ")";
}

}  // namespace sdl
