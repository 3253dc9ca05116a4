/*
 * Runs a chapter level from its table instead of from code of its own. The constructor binds one
 * action to the frames that have rows; when such a frame shows, its rows are found, tested and
 * handed to the interpreter, which moves the level and its children, arms input, starts sounds or
 * sends the story timeline on. Steps, taps and tracks are looked up by name, and a name the table
 * lacks is reported to the stage and its row skipped. A separate pair of hooks takes certain
 * handlers off a child that leaves and arms them on the next child of that instance name.
 */
#include "chapters/level_clip.h"

#include <algorithm>

#include "chapters/chapter_exit.h"
#include "input/input_mode.h"
#include "runtime/stage.h"
#include "shell/chapter_registry.h"
#include "shell/story_timeline.h"

namespace book {

// The table is kept by reference, so it must outlive the clip. The guards are sized here once, and
// guard i belongs to step i.
LevelClip::LevelClip(const LevelTable& table) : table_(table), guards_(table.steps.size()) {
    // Binding a frame twice keeps one action: it runs both tables' rows.
    for (const auto rows : {table_.frames, table_.poses}) {
        // Frames count from 1, so 0 matches no row. With rows at 1, 9, 9 and 243 the action is
        // bound at 1, 9 and 243: the second 9 equals the last one bound.
        int bound = 0;
        for (const FrameRow& r : rows)
            if (r.at != bound) action(bound = r.at, &LevelClip::runFrame);
    }
    for (const TrackDef& t : table_.tracks)
        tracks_.emplace_back(std::string(t.name), std::string(t.asset), t.startLoops, t.resumeLoops);
}

// The step is matched by address, not by name: pass an element of this level's own table, since a
// copy of one gets null.
TapGuard* LevelClip::guard(const StepDef& step) {
    if (step.guard.empty()) return nullptr;
    for (std::size_t i = 0; i < table_.steps.size(); ++i)
        if (&table_.steps[i] == &step) return &guards_[i];
    return nullptr;
}

// A flag that was never set reads as 0, so a test for the value 0 holds from the start.
int LevelClip::flag(std::string_view name) const {
    for (const auto& [n, v] : flags_)
        if (n == name) return v;
    return 0;
}

const ChapterEntry* LevelClip::chapter() const { return chapterByType(type()); }

const StepDef* LevelClip::step(std::string_view name) const {
    for (const StepDef& s : table_.steps)
        if (s.name == name) return &s;
    stage().report(*this, "no step '" + std::string(name) + "' in the level's table");
    return nullptr;
}

const ReactionTap* LevelClip::tap(std::string_view name) const {
    for (const ReactionTap& t : table_.taps)
        if (t.name == name) return &t;
    stage().report(*this, "no reaction tap '" + std::string(name) + "' in the level's table");
    return nullptr;
}

SuspendableTrack* LevelClip::track(std::string_view name) {
    for (SuspendableTrack& t : tracks_)
        if (t.name() == name) return &t;
    stage().report(*this, "no track '" + std::string(name) + "' in the level's table");
    return nullptr;
}

// The frame is read once, before any row runs, so that a row which moves the level can be noticed
// afterwards.
void LevelClip::runFrame() {
    const int frame = currentFrame();
    for (const auto rows : {table_.frames, table_.poses}) {
        // The binary search relies on the rows being in frame order. For frame 9 among rows at 1,
        // 9, 9 and 243 it lands on the first 9; the loop runs both and stops at 243.
        const auto first = std::lower_bound(rows.begin(), rows.end(), frame,
                                            [](const FrameRow& r, int f) { return r.at < f; });
        for (auto r = first; r != rows.end() && r->at == frame; ++r) {
            run(holds(r->when) ? r->then : r->otherwise);
            // A move lands on another frame whose own rows have already run.
            if (currentFrame() != frame) return;
        }
    }
}

// Flag tests are settled before the cat is looked up, so they do not depend on which cats are on
// stage.
bool LevelClip::holds(const Test& t) {
    using K = Test::Kind;
    if (t.kind == K::always) return true;
    if (t.kind == K::flagIs) return flag(t.flag) == t.high;
    const int f = cat(t.cat).currentFrame();
    switch (t.kind) {
        // The bounds themselves belong to neither range: with 350 and 380, catBetween holds for
        // 351 to 379 and catOutside up to 349 and from 381, so at 350 or 380 both fail.
        case K::catBelow: return f < t.low;
        case K::catAbove: return f > t.low;
        case K::catBetween: return f > t.low && f < t.high;
        case K::catOutside: return f < t.low || f > t.high;
        default: return false;
    }
}

namespace {
// A label wins over the number; the frame counts only when the label is empty.
void moveClip(rt::Clip& c, std::string_view label, int frame, bool hold) {
    if (label.empty())
        hold ? c.holdAt(frame) : c.playFrom(frame);
    else
        hold ? c.holdAt(label) : c.playFrom(label);
}
}  // namespace

// A track already named after the music is reused, so starting the music twice does not make a
// second track.
SuspendableTrack* LevelClip::music() {
    const ChapterEntry* c = chapter();
    if (!c || c->music.empty()) {
        stage().report(*this, "no interlude music for '" + type() + "' in the chapter registry");
        return nullptr;
    }
    for (SuspendableTrack& t : tracks_)
        if (t.name() == c->music) return &t;
    // Growing a deque at its end leaves its elements where they are, so pointers to the earlier
    // tracks stay valid.
    return &tracks_.emplace_back(std::string(c->music), std::string(c->music));
}

// Acts that need the story timeline, the parent or a registry row do nothing when there is none;
// only the music lookup reports a missing row.
void LevelClip::run(const Act& a) {
    STORIA* story = nullptr;
    switch (a.what) {
        case Do::nothing: return;
        case Do::playOn: play(); return;
        case Do::stop: stop(); return;
        case Do::holdAt: moveClip(*this, a.name, a.n, true); return;
        case Do::playFrom: moveClip(*this, a.name, a.n, false); return;
        case Do::setUpStep:
            if (const StepDef* s = step(a.name)) setUpStep(*this, *s);
            return;
        // A step may have up to three inputs; only those marked as armed early are armed here.
        case Do::armStepInput:
            if (const StepDef* s = step(a.name))
                for (const StepInput* in : {&s->other, &s->start, &s->start2})
                    if (in->armedEarly) armStepInput(*this, *s, *in);
            return;
        case Do::armBefore: armBefore(*this, a.cat, a.name, a.second); return;
        case Do::armTap:
            if (const ReactionTap* t = tap(a.name)) armReactionTap(*this, *t);
            return;
        case Do::removeTap:
            if (const ReactionTap* t = tap(a.name)) cat(t->cat).removeListener(rt::EventType::press, id(), t->name);
            return;
        // The handler outlives this call, so it owns a copy of the asset name rather than the
        // act's view. It captures no level or cat and finds the stage through the clip pressed,
        // which lets it work unchanged on a clip swapped in later.
        case Do::armSoundPress: {
            const std::string asset(a.second);
            cat(a.cat).addListener(rt::EventType::press, id(), a.name,
                                   [asset](rt::Event& e) {
                                       if (e.currentTarget) e.currentTarget->stage().sound().play(asset);
                                   });
            return;
        }
        case Do::removePress: at(a.second).removeListener(rt::EventType::press, id(), a.name); return;
        case Do::setGestures: useGestures(*this); return;
        case Do::startTrack:
            // A track that plays the interlude's music goes on into the interlude as its music.
            if (SuspendableTrack* t = track(a.name)) {
                // The comparison is on the sound, not the track's name, so a track with a name of
                // its own is still carried on when its asset is the interlude's music.
                const ChapterEntry* c = chapter();
                if (c && t->sound() == c->music)
                    startInterludeMusic(*this, *t);
                else
                    t->start(stage());
            }
            return;
        case Do::startMusic:
            if (SuspendableTrack* t = music()) startInterludeMusic(*this, *t);
            return;
        case Do::sound: stage().sound().play(a.name); return;
        case Do::stopAllSounds: stage().sound().stopAll(); return;
        case Do::childPlayOn: at(a.name).play(); return;
        case Do::childStop: at(a.name).stop(); return;
        case Do::childHoldAt: moveClip(at(a.name), a.second, a.n, true); return;
        case Do::childPlayFrom: moveClip(at(a.name), a.second, a.n, false); return;
        // The act must name a field, as childFromSaved does. While that field is empty the child
        // is left as it is.
        case Do::childFromSaved:
            if ((story = storyOf(*this)))
                if (const std::optional<int>& f = story->globals().*a.saved) at(a.name).playFrom(*f);
            return;
        case Do::saveFrame:
            if ((story = storyOf(*this))) story->globals().*a.saved = at(a.name).currentFrame();
            return;
        // An existing flag is overwritten, which keeps one entry per name. The name is stored as a
        // view, so its text must last as long as the level; a string literal does.
        case Do::setFlag:
            for (auto& [n, v] : flags_)
                if (n == a.name) {
                    v = a.n;
                    return;
                }
            flags_.emplace_back(a.name, a.n);
            return;
        case Do::homeIcon:
            if (rt::Clip* holder = parent()) holder->at("bottone_home").playFrom("end_ico_home");
            return;
        case Do::saveCats:
            if ((story = storyOf(*this))) {
                story->globals().GATTONE_frame = cat(Cat::big).currentFrame();
                story->globals().GATTINO_frame = cat(Cat::little).currentFrame();
            }
            return;
        case Do::leave:
        case Do::leaveAlt:
            if (const ChapterEntry* c = chapter())
                leaveForInterlude(*this, a.what == Do::leave ? c->next : c->altNext);
            return;
        case Do::call:
            if (a.fn) a.fn(*this);
            return;
        case Do::propTap: armPropToggle(*this, at(a.second), a.name, static_cast<ToggleRule>(a.n)); return;
        case Do::homeFrom:
            if (rt::Clip* holder = parent()) holder->at("bottone_home").playFrom(a.n);
            return;
        case Do::openStore: stage().openStore(a.name); return;
    }
}

// Only what moves the level or sounds is carried (the Before handlers, the
// sound presses): it means the same on any clip of that cat. A reaction tap
// plays the cat's own stretches, so it goes with the clip it was armed for, as
// a step's set does. The story timeline's guarded taps on the cats are the
// scene's, armed once for all of it.
bool LevelClip::carriedAcrossSwaps(const rt::Clip& child, rt::EventType type, rt::ClipId owner,
                                   std::string_view handler) const {
    // Of the handlers others own, only the parent's touch begins on the two cats are carried.
    if (owner != id()) {
        const rt::Clip* holder = parent();
        return holder && owner == holder->id() && type == rt::EventType::touchBegin &&
               (child.name() == catInstance(Cat::big) || child.name() == catInstance(Cat::little));
    }
    // Own handlers are recognised by name among the frame rows alone. One armed by a pose row or a
    // chapter function stays behind unless a frame row arms the same name.
    return std::any_of(table_.frames.begin(), table_.frames.end(), [&](const FrameRow& r) {
        for (const Act* a : {&r.then, &r.otherwise})
            if ((a->what == Do::armBefore || a->what == Do::armSoundPress) && a->name == handler) return true;
        return false;
    });
}

void LevelClip::onChildLeaving(rt::Clip& child) {
    // Whatever still waits under this instance name is dropped first, so a clip that leaves later
    // replaces the earlier set instead of adding to it.
    std::erase_if(carried_, [&](const Carried& c) { return c.instance == child.name(); });
    // Removed entries are passed over, so a handler already taken off does not come back with the
    // next clip. The function is copied, leaving the old clip's own list intact.
    for (const auto& e : child.listeners().entries())
        if (e.removedSeq == 0 && e.fn && carriedAcrossSwaps(child, e.type, e.owner, e.name))
            carried_.push_back({e.owner, child.name(), e.type, e.name, *e.fn});
}

// Handlers keep their original owner and name, so the removal that fitted the old clip fits the
// new one. Each entry is erased once armed and is handed over a single time; entries for other
// instances go on waiting.
void LevelClip::onChildPlaced(rt::Clip& child) {
    for (auto it = carried_.begin(); it != carried_.end();) {
        if (it->instance != child.name()) {
            ++it;
            continue;
        }
        child.addListener(it->type, it->owner, it->name, std::move(it->fn));
        it = carried_.erase(it);
    }
}

// Builds a clip just to read which table it holds, then destroys it on return. An unknown type is
// turned away before anything is made, and a clip of another class gives null.
const LevelTable* levelTableOf(const rt::ClipFactory& factory, std::string_view type) {
    if (!factory.has(type)) return nullptr;
    const std::unique_ptr<rt::Clip> made = factory.make(type);
    const auto* level = dynamic_cast<const LevelClip*>(made.get());
    return level ? &level->table() : nullptr;  // the tables are static
}

}  // namespace book
