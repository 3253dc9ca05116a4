/*
 * Runs a clip from its step table. The constructor hooks runFrame to the table's frames, runFrame
 * picks the rows of the current frame whose condition holds, and run carries them out. Rows that
 * arm taps go through arm, which hands toggles and guarded taps to their own functions and leads
 * play and bloom touches to tapped. Kept channels and copied frames are stored by field name.
 * Steps, taps and names are held by reference or view, so the tables must outlive the clip.
 */
#include "interludes/interlude_clip.h"

#include <algorithm>
#include <cassert>

#include "input/input_mode.h"
#include "runtime/stage.h"

namespace book {

// Registers runFrame once per distinct frame, since it finds all rows of that frame itself: rows
// at 1, 1, 422, 422 move bound from 0 to 1 and then to 422, giving two actions.
InterludeClip::InterludeClip(std::span<const InterludeStep> steps) : steps_(steps) {
    int bound = 0;
    for (const InterludeStep& s : steps_) {
        assert(s.frame >= bound && "an interlude's steps are in frame order");
        if (s.frame != bound) action(bound = s.frame, &InterludeClip::runFrame);
    }
}

rt::ChannelId InterludeClip::channel(std::string_view field) const {
    for (const auto& [name, ch] : channels_)
        if (name == field) return ch;
    return rt::kNoChannel;
}

double InterludeClip::number(std::string_view field) const {
    for (const auto& [name, n] : numbers_)
        if (name == field) return n;
    return 0;
}

void InterludeClip::runFrame() {
    const int frame = currentFrame();
    for (const InterludeStep& s : steps_) {
        if (s.frame != frame) continue;
        // Skips when the match equals ifNot. With the label at "standby", ifAt "standby" gives
        // true == false and runs, while unlessAt gives true == true and skips. The label is read
        // now, after the frame's earlier steps.
        if (!s.ifPath.empty() && (at(s.ifPath).currentLabel() == s.ifLabel) == s.ifNot) continue;
        run(s);
        // A move lands on another frame whose own steps have already run.
        if (currentFrame() != frame) return;
    }
}

void InterludeClip::run(const InterludeStep& s) {
    rt::Sound& sound = stage().sound();
    switch (s.what) {
    case InterludeDo::touchPoints: useTouchPoints(*this); return;
    case InterludeDo::sound: sound.play(s.name); return;
    case InterludeDo::soundKept: {
        const rt::ChannelId ch = sound.play(s.name, 0, s.loops);
        for (auto& [name, kept] : channels_)
            if (name == s.field) {
                // A field already in the list takes the new channel, so stopKept reaches only the
                // latest sound.
                kept = ch;
                return;
            }
        channels_.emplace_back(s.field, ch);
        return;
    }
    case InterludeDo::stopKept:
        for (auto& [name, kept] : channels_)
            if (name == s.field && kept != rt::kNoChannel) {
                sound.stop(kept);
                // Forgetting the channel makes a second stop of the same field do nothing.
                kept = rt::kNoChannel;
            }
        return;
    default: break;
    }
    // The rest act on instances.
    auto each = [&](auto&& fn) {
        if (!s.path.empty()) fn(at(s.path));
        for (std::string_view p : s.paths) fn(at(p));
    };
    switch (s.what) {
    case InterludeDo::arm: each([&](rt::Clip& c) { arm(c, *s.tap); }); break;
    case InterludeDo::disarm:
        // Matches the owner id and event type that arm uses for play and bloom taps; the step's
        // name must equal the tap's.
        each([&](rt::Clip& c) { c.removeListener(rt::EventType::touchBegin, id(), s.name); });
        break;
    case InterludeDo::playFrom: each([&](rt::Clip& c) { c.playFrom(s.name); }); break;
    case InterludeDo::holdAt: each([&](rt::Clip& c) { c.holdAt(s.name); }); break;
    case InterludeDo::playFromFrame: each([&](rt::Clip& c) { c.playFrom(s.to); }); break;
    case InterludeDo::holdAtFrame: each([&](rt::Clip& c) { c.holdAt(s.to); }); break;
    case InterludeDo::playFromFrameOf: {
        // This clip's frame action runs before its children move on this tick:
        // the copy waits until they have, so that both figures show one frame.
        // The handler dies with this clip (its owner), so it may hold the clip.
        const std::string name = "copy_" + std::string(s.field);
        const InterludeStep* step = &s;  // a row of the clip's static table
        stage().addTick(id(), id(), name, [this, step, name](rt::Event&) {
            stage().removeTick(id(), id(), name);
            copyFrame(*step);
        });
        break;
    }
    default: break;
    }
}

// Stores the frame before moving the copy, reusing the field's entry if one exists.
void InterludeClip::copyFrame(const InterludeStep& s) {
    const int frame = at(s.from).currentFrame();
    auto kept = std::find_if(numbers_.begin(), numbers_.end(), [&](const auto& n) { return n.first == s.field; });
    if (kept == numbers_.end()) kept = numbers_.insert(numbers_.end(), {s.field, 0.0});
    kept->second = frame;
    at(s.path).playFrom(frame);
}

// A toggle's target is looked up here, at arming; play and bloom taps look theirs up at each
// touch.
void InterludeClip::arm(rt::Clip& on, const Tap& t) {
    switch (t.what) {
    case TapDo::toggle:
        armPropToggle(*this, on, t.target.empty() ? on : at(t.target), t.name, t.rule);
        return;
    case TapDo::guarded: armGuardedTap(*this, on, {t.name, t.bound, t.sound, t.label}); return;
    case TapDo::play:
    case TapDo::bloom:
        // The handler dies with this clip (its owner), so it may hold the clip.
        on.addListener(rt::EventType::touchBegin, id(), t.name, [this, &t](rt::Event& e) { tapped(t, e); });
        return;
    }
}

void InterludeClip::tapped(const Tap& t, rt::Event& e) {
    rt::Clip* target = t.target.empty() ? e.currentTarget : &at(t.target);
    if (!target) return;
    rt::Sound& sound = stage().sound();
    if (t.what == TapDo::bloom) {
        if (target->currentFrame() == 1) {
            target->playFrom("apri_fiore");
            sound.play(t.sound);
        } else {
            sound.play(t.sound2);
            target->playFrom("chiudi_fiore");
        }
        return;
    }
    if (t.when == TapWhen::atStandby && target->currentLabel() != "standby") return;
    // The bound is exclusive: with 30, frame 29 still plays and frame 30 does not. A refused tap
    // is silent too, as the sound comes after both tests.
    if (t.when == TapWhen::frameBelow && target->currentFrame() >= t.bound) return;
    if (!t.sound.empty()) sound.play(t.sound);
    if (!t.label.empty()) target->playFrom(t.label);
}

}  // namespace book
