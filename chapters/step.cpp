#include "chapters/step.h"

#include "input/input_mode.h"

namespace book {

rt::Clip& catOf(rt::Clip& level, Cat c) { return level.at(catInstance(c)); }

namespace {
// Leaving a step always goes the same way: the set first, then the jump.
void leaveStepFor(rt::Clip& level, const StepDef& step, std::string_view label) {
    removeStep(level, step);
    level.playFrom(label);
}
}  // namespace

void setUpStep(rt::Clip& level, const StepDef& step, TapGuard& guard) {
    level.stop();
    useGestures(level);
    if (!step.bigStandby.empty()) catOf(level, Cat::big).playFrom(step.bigStandby);
    if (!step.littleStandby.empty()) catOf(level, Cat::little).playFrom(step.littleStandby);
    guard.value = step.guardStart;

    rt::Clip& active = catOf(level, step.active);
    armSwipeReaction(level, active, step.swipe, step.mapping, &guard);
    armGuardedRelease(level, active, step.release, &guard);
    rt::Clip* self = &level;
    const StepDef* s = &step;  // rows live in the chapters' static tables
    if (!step.otherPress.empty())
        catOf(level, otherCat(step.active))
            .addListener(rt::EventType::press, level.id(), step.otherPress,
                         [self, s](rt::Event&) { leaveStepFor(*self, *s, s->selectLabel); });
    level.at("btn_attivo").addListener(rt::EventType::press, level.id(), step.startPress, [self, s](rt::Event&) {
        if (!s->tryDropsBefore.empty())
            catOf(*self, otherCat(s->active)).removeListener(rt::EventType::press, self->id(), s->tryDropsBefore);
        leaveStepFor(*self, *s, s->tryLabel);
    });
}

void removeStep(rt::Clip& level, const StepDef& step) {
    rt::Clip& active = catOf(level, step.active);
    removeSwipeReaction(level, active, step.swipe);
    removeGuardedRelease(level, active, step.release);
    if (!step.otherPress.empty())
        catOf(level, otherCat(step.active)).removeListener(rt::EventType::press, level.id(), step.otherPress);
    level.at("btn_attivo").removeListener(rt::EventType::press, level.id(), step.startPress);
}

void armBefore(rt::Clip& level, Cat cat, std::string_view name, std::string_view label) {
    rt::Clip& target = catOf(level, cat);
    rt::Clip* self = &level;
    target.addListener(rt::EventType::press, level.id(), name, [self, cat, name, label](rt::Event&) {
        catOf(*self, cat).removeListener(rt::EventType::press, self->id(), name);
        self->playFrom(label);
    });
}

void armReactionTap(rt::Clip& level, const ReactionTap& tap) {
    rt::Clip* self = &level;
    catOf(level, tap.cat).addListener(rt::EventType::press, level.id(), tap.name, [self, tap](rt::Event& e) {
        if (tap.once) catOf(*self, tap.cat).removeListener(rt::EventType::press, self->id(), tap.name);
        rt::Clip* cat = e.currentTarget;
        if (!cat) return;
        if (tap.label.empty())
            cat->playFrom(tap.frame);
        else
            cat->playFrom(tap.label);
    });
}

bool frameBetween(rt::Clip& level, Cat cat, int above, int below) {
    const int f = catOf(level, cat).currentFrame();
    return f > above && f < below;
}
bool frameBelow(rt::Clip& level, Cat cat, int below) { return catOf(level, cat).currentFrame() < below; }
bool frameAbove(rt::Clip& level, Cat cat, int above) { return catOf(level, cat).currentFrame() > above; }

}  // namespace book
