#include "chapters/step.h"

#include "chapters/level_clip.h"
#include "input/input_mode.h"
#include "runtime/stage.h"

namespace book {

namespace {

// Compares addresses, not contents: the input must be the row's own member, since a copy of it
// would never count as a start.
bool isStart(const StepDef& step, const StepInput& input) { return &input == &step.start || &input == &step.start2; }

// Leaving a step always goes the same way: the set first, then the jump.
void leaveStepFor(LevelClip& level, const StepDef& step, std::string_view label) {
    removeStep(level, step);
    level.playFrom(label);
}

// A cat the step leaves alone is not looked up: it may be away from the stage
// there (the kitten out on the branch, drawn by another clip).
void playCat(LevelClip& level, Cat c, std::string_view label, int frame) {
    // A frame above 0 wins over the label: with bigHold = 5 and the default "return_standby", the
    // cat is held at 5 and the label is not played.
    if (frame > 0)
        level.cat(c).holdAt(frame);
    else if (!label.empty())
        level.cat(c).playFrom(label);
}

// Whether `path` names instances that the timelines place, now or at other
// frames: past the first one that is away, the rest cannot be looked at.
bool placedByTimeline(const rt::Clip& level, std::string_view path) {
    const rt::Clip* at = &level;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        const rt::Clip* next = at->child(name);
        if (!next) {
            for (const rt::Placement& p : at->def().children)
                if (p.instance == name) return true;
            return false;
        }
        if (dot == std::string_view::npos) return true;
        at = next;
        path.remove_prefix(dot + 1);
    }
}

// An empty handler name or a path that finds no clip is passed over, so a remover can run on a row
// that is only partly filled in or whose props have left the stage.
void removeFrom(LevelClip& level, std::string_view path, rt::EventType type, std::string_view handler) {
    if (handler.empty()) return;
    if (rt::Clip* c = level.findPath(path)) c->removeListener(type, level.id(), handler);
}

// The handlers a step's set arms, without what its remover also settles.
void removeHandlers(LevelClip& level, const StepDef& step) {
    const std::string_view active = catInstance(step.active);
    removeFrom(level, active, rt::EventType::swipe, step.swipe);
    removeFrom(level, active, rt::EventType::release, step.release);
    const std::string_view other = catInstance(otherCat(step.active));
    removeFrom(level, other, rt::EventType::swipe, step.otherSwipe);
    removeFrom(level, other, rt::EventType::release, step.otherRelease);
    // Inputs armed early or only for touch are taken off here too, although set-up does not arm
    // the early ones itself.
    for (const StepInput* in : {&step.other, &step.start, &step.start2})
        if (in->armed()) removeFrom(level, in->on, in->event, in->handler);
    removeFrom(level, step.tap.on, rt::EventType::press, step.tap.handler);
    if (!step.timer.handler.empty())
        if (rt::Clip* t = level.findPath(step.timer.on)) level.stage().removeTick(t->id(), level.id(), step.timer.handler);
}

}  // namespace

// The sweep below skips the step's own row, so an input that a frame action armed ahead of set-up
// survives it. It calls removeHandlers rather than removeStep, so the other rows' holds do not
// move any clip.
void setUpStep(LevelClip& level, const StepDef& step) {
    // A set left behind by a jump its own handler never got to make (another
    // handler of the same press moved the level first), or by a timer's jump,
    // would act again here: the new step starts with its own set alone.
    for (const StepDef& other : level.table().steps)
        if (&other != &step) removeHandlers(level, other);
    level.stop();
    if (step.gestures) useGestures(level);
    playCat(level, Cat::big, step.bigStandby, step.bigHold);
    playCat(level, Cat::little, step.littleStandby, step.littleHold);
    TapGuard* guard = level.guard(step);
    // Written on every set-up, so a step reached a second time does not start with the value its
    // last visit left. Both cats' reactions below share this one guard.
    if (guard) guard->value = step.guardStart;

    rt::Clip& active = level.cat(step.active);
    if (!step.swipe.empty()) armSwipeReaction(level, active, step.swipe, step.mapping, guard);
    if (!step.otherSwipe.empty())
        armSwipeReaction(level, level.cat(otherCat(step.active)), step.otherSwipe, SwipeMapping::normal, guard);
    if (!step.release.empty()) {
        ReleaseEffect effect = playTouch;
        if (!step.releaseLeavesFor.empty()) {
            LevelClip* self = &level;
            const StepDef* s = &step;  // rows live in the chapters' static tables
            // Replaces the touch: the release that gets past the guard now removes the set and
            // jumps, as a start press would.
            effect = [self, s](rt::Clip&) { leaveStepFor(*self, *s, s->releaseLeavesFor); };
        }
        armGuardedRelease(level, active, step.release, guard, std::move(effect));
    }
    if (!step.otherRelease.empty()) armGuardedRelease(level, level.cat(otherCat(step.active)), step.otherRelease, guard);
    for (const StepInput* in : {&step.other, &step.start, &step.start2})
        if (in->armed() && !in->armedEarly) armStepInput(level, step, *in);

    LevelClip* self = &level;
    const StepDef* s = &step;
    // The limit is exclusive: with below = 40, a press at frame 39 plays the label and one at 40
    // does nothing. The step's set stays armed either way.
    if (!step.tap.handler.empty())
        level.at(step.tap.on).addListener(rt::EventType::press, level.id(), step.tap.handler, [s](rt::Event& e) {
            rt::Clip* c = e.currentTarget;
            if (c && c->currentFrame() < s->tap.below) c->playFrom(s->tap.label);
        });
    if (!step.timer.handler.empty()) {
        rt::Clip& timer = level.at(step.timer.on);
        level.stage().addTick(timer.id(), level.id(), step.timer.handler, [self, s](rt::Event&) {
            // The clip is looked up afresh on each tick, since it may be off the stage; until it
            // is found past the limit the tick just waits. With above = 100 it first acts at frame
            // 101.
            rt::Clip* t = self->findPath(s->timer.on);
            if (!t || t->currentFrame() <= s->timer.above) return;
            // The tick goes before the jump so that it fires once. The step's other handlers stay
            // armed until the next set-up sweeps them away.
            self->stage().removeTick(t->id(), self->id(), s->timer.handler);
            self->playFrom(s->timer.label);
        });
    }
}

// The input must belong to the given row, and both are kept by pointer. On a press the order is
// fixed: `first` runs while the set is still armed, then the set goes, then the sound plays, and
// last comes the jump or `then`.
void armStepInput(LevelClip& level, const StepDef& step, const StepInput& input) {
    LevelClip* self = &level;
    const StepDef* s = &step;
    const StepInput* in = &input;  // a row of the same table
    level.at(input.on).addListener(input.event, level.id(), input.handler, [self, s, in](rt::Event& e) {
        if (in->touchOnly) {
            if (e.currentTarget) playTouch(*e.currentTarget);
            return;
        }
        if (in->first) in->first(*self);
        // Only a start press drops the Before handler; a press on the other cat leaves it armed.
        if (isStart(*s, *in))
            removeFrom(*self, catInstance(otherCat(s->active)), rt::EventType::press, s->tryDropsBefore);
        removeStep(*self, *s);
        if (!in->sound.empty()) self->stage().sound().play(in->sound);
        if (in->then)
            in->then(*self);
        else
            self->playFrom(in->label);
    });
}

void removeStep(LevelClip& level, const StepDef& step) {
    removeHandlers(level, step);
    // A set that stays armed through a jump (the branch timer's) may be removed
    // where the timeline has taken a cat away, drawn by another clip in mid-air:
    // there is no cat there to settle, and the next frame that places it places
    // it afresh.
    for (const ClipHold& h : step.removerHolds) {
        if (h.path.empty()) continue;
        if (rt::Clip* c = level.findPath(h.path))
            c->holdAt(h.frame);
        else if (!placedByTimeline(level, h.path))
            level.at(h.path);  // a name the level never places: reported
    }
}

// The name and label are captured as views, so their characters must outlive the listener; string
// literals do.
void armBefore(LevelClip& level, Cat cat, std::string_view name, std::string_view label) {
    LevelClip* self = &level;
    level.cat(cat).addListener(rt::EventType::press, level.id(), name, [self, cat, name, label](rt::Event&) {
        self->cat(cat).removeListener(rt::EventType::press, self->id(), name);
        self->playFrom(label);
    });
}

// The tap is kept by pointer and must outlive the listener, so it belongs in a static table. A
// label, when given, wins over the frame number.
void armReactionTap(LevelClip& level, const ReactionTap& tap) {
    LevelClip* self = &level;
    const ReactionTap* t = &tap;
    level.cat(tap.cat).addListener(rt::EventType::press, level.id(), tap.name, [self, t](rt::Event& e) {
        if (t->once) self->cat(t->cat).removeListener(rt::EventType::press, self->id(), t->name);
        rt::Clip* cat = e.currentTarget;
        if (!cat) return;
        if (t->label.empty())
            cat->playFrom(t->frame);
        else
            cat->playFrom(t->label);
    });
}

}  // namespace book
