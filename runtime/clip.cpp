#include "runtime/clip.h"

#include <cmath>
#include <numbers>

#include "runtime/stage.h"

namespace rt {

namespace {
// type() returns a reference, so a clip without a definition needs a string that outlives the
// call.
const std::string kNoType;
}

Clip::Clip() = default;
Clip::~Clip() = default;

const std::string& Clip::type() const { return def_ ? def_->type : kNoType; }

std::string Clip::path() const {
    // The root contributes an empty string, so paths start at its children: "a.b", without a
    // leading dot.
    if (!parent_) return absent_ ? std::string("(absent)") : std::string();
    std::string up = parent_->path();
    return up.empty() ? name_ : up + "." + name_;
}

// --- timeline

int Clip::currentFrame() const {
    if (!def_) return 1;
    // With a first scene of 3 frames, the second has first = 4, so absolute frame 10 reads as 10 -
    // 4 + 1 = 7.
    return frame_ - def_->sceneOf(frame_).first + 1;
}

int Clip::totalFrames() const { return def_ ? def_->sceneOf(frame_).frames : 1; }

std::string_view Clip::currentScene() const { return def_ ? std::string_view(def_->sceneOf(frame_).name) : ""; }

std::string_view Clip::currentLabel() const {
    if (!def_) return {};
    const SceneDef& s = def_->sceneOf(frame_);
    std::string_view found;
    for (const LabelDef& l : def_->labels) {  // sorted by frame
        if (l.frame > frame_) break;
        // Labels of earlier scenes are passed over, so the result stays empty until the current
        // scene reaches a label of its own.
        if (l.frame >= s.first) found = l.name;
    }
    return found;
}

bool Clip::hasLabel(std::string_view label) const { return labelFrame(label) != 0; }

// Searches all scenes and takes the earliest match. Frames count from 1, which leaves 0 free to
// mean absent.
int Clip::labelFrame(std::string_view label) const {
    if (!def_) return 0;
    for (const LabelDef& l : def_->labels)
        if (l.name == label) return l.frame - def_->sceneOf(l.frame).first + 1;
    return 0;
}

// Returns an absolute frame, unlike labelFrame, or 0 for a miss. A scoped search does not fall
// back to other scenes.
int Clip::resolveLabel(std::string_view label, std::string_view scene, bool scoped) const {
    if (!def_) return 0;
    const SceneDef* s = scoped ? def_->scene(scene) : &def_->sceneOf(frame_);
    if (!s) return 0;
    // The named (or current) scene first; an unscoped label may lie in any scene.
    for (const LabelDef& l : def_->labels)
        if (l.name == label && l.frame >= s->first && l.frame < s->first + s->frames) return l.frame;
    if (!scoped)
        for (const LabelDef& l : def_->labels)
            if (l.name == label) return l.frame;
    return 0;
}

int Clip::resolveFrame(int frame, std::string_view scene, bool scoped) const {
    if (!def_) return 0;
    const SceneDef* s = scoped ? def_->scene(scene) : &def_->sceneOf(frame_);
    if (!s || frame < 1 || frame > s->frames) return 0;
    // For a scene with first = 4 and 480 frames, frame 480 becomes 483, while 481 was already
    // turned away as 0 instead of running into the next scene.
    return s->first + frame - 1;
}

void Clip::play() {
    if (!absent_) playing_ = true;
}

void Clip::stop() {
    if (!absent_) playing_ = false;
}

void Clip::moveTo(int absFrame, bool play, const Target& t) {
    // A handler may still hold a clip that an earlier handler of the same input
    // took off the stage; moving it would place children nothing ever frees.
    if (absent_ || retired_) return;
    // A miss leaves both the playhead and the playing state as they were.
    if (absFrame == 0) {
        // The message is built only here: moves are frequent, misses are rare.
        const std::string what = t.label.empty() ? "frame " + std::to_string(t.frame)
                                                 : "label '" + std::string(t.label) + "'";
        std::string m;
        if (t.scoped && !def_->scene(t.scene))
            m = "no scene '" + std::string(t.scene) + "' (for " + what + ")";
        else
            m = "no " + what + (t.scoped ? " in scene '" + std::string(t.scene) + "'" : std::string());
        stage_->report(*this, m);
        return;
    }
    // Both fields are set before showFrame because the frame's action runs inside that call: a
    // stop() there must win over the value set here, and the tick stamp keeps the clip from being
    // advanced again this tick.
    playing_ = play;
    advancedTick_ = stage_->tickCount();
    stage_->showFrame(*this, absFrame);
}

// The Target only words the report if the move misses; the frame to show is already resolved in
// the first argument.
void Clip::playFrom(int frame) { moveTo(resolveFrame(frame, {}, false), true, {frame, {}, {}, false}); }
void Clip::playFrom(std::string_view label) {
    moveTo(resolveLabel(label, {}, false), true, {0, label, {}, false});
}
void Clip::playFrom(int frame, std::string_view scene) {
    moveTo(resolveFrame(frame, scene, true), true, {frame, {}, scene, true});
}
void Clip::playFrom(std::string_view label, std::string_view scene) {
    moveTo(resolveLabel(label, scene, true), true, {0, label, scene, true});
}
void Clip::holdAt(int frame) { moveTo(resolveFrame(frame, {}, false), false, {frame, {}, {}, false}); }
void Clip::holdAt(std::string_view label) {
    moveTo(resolveLabel(label, {}, false), false, {0, label, {}, false});
}
void Clip::holdAt(int frame, std::string_view scene) {
    moveTo(resolveFrame(frame, scene, true), false, {frame, {}, scene, true});
}
void Clip::holdAt(std::string_view label, std::string_view scene) {
    moveTo(resolveLabel(label, scene, true), false, {0, label, scene, true});
}

// --- children

Clip* Clip::child(std::string_view instance) const {
    for (const auto& c : children_)
        if (c->name_ == instance) return c.get();
    return nullptr;
}

Clip* Clip::findPath(std::string_view dotted) const {
    const Clip* c = this;
    while (c) {
        const std::size_t dot = dotted.find('.');
        // On the last part dot is npos, and substr then takes all that remains. "a.b" looks up "a"
        // here, then "b" among its children.
        c = c->child(dotted.substr(0, dot));
        if (dot == std::string_view::npos) break;
        dotted.remove_prefix(dot + 1);
    }
    return const_cast<Clip*>(c);
}

Clip& Clip::at(std::string_view dotted) {
    if (absent_) return *this;
    if (Clip* c = findPath(dotted)) return *c;
    stage_->report(*this, "no instance '" + std::string(dotted) + "'");
    return stage_->absent();
}

// --- display

void Clip::setVisible(bool v) {
    if (!absent_) visible_ = v;
}

void Clip::setMatrix(const Matrix& m) {
    if (absent_) return;
    matrix_ = m;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    // hypot cannot give a negative scale, so a mirrored matrix, one with a negative determinant,
    // carries its sign on scaleY. For a = -1, d = 1, b = c = 0 this yields scales 1 and -1 with
    // rotation 180.
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    markScripted();
}

// Rebuilds from the stored scales and rotation, not from the matrix, so a scale of 0 does not lose
// the angle. Any skew given through setMatrix is dropped here.
void Clip::syncMatrix() { matrix_ = Matrix::compose(matrix_.tx, matrix_.ty, scaleX_, scaleY_, rotation_); }

void Clip::setX(double v) {
    if (absent_) return;
    // Position is written straight into the matrix, so moving a clip keeps a skew that syncMatrix
    // would discard.
    matrix_.tx = v;
    markScripted();
}
void Clip::setY(double v) {
    if (absent_) return;
    matrix_.ty = v;
    markScripted();
}
void Clip::setScaleX(double v) {
    if (absent_) return;
    scaleX_ = v;
    syncMatrix();
    markScripted();
}
void Clip::setScaleY(double v) {
    if (absent_) return;
    scaleY_ = v;
    syncMatrix();
    markScripted();
}
void Clip::setRotation(double degrees) {
    if (absent_) return;
    rotation_ = degrees;
    syncMatrix();
    markScripted();
}
void Clip::setAlpha(double v) {
    if (absent_) return;
    color_.alphaMultiplier = v;
    markScripted();
}
void Clip::setColorTransform(const ColorTransform& c) {
    // Unlike setAlpha, this does not mark the clip as scripted.
    if (!absent_) color_ = c;
}
void Clip::setFilters(const FilterList& f) {
    if (!absent_) filters_ = f;
}

// Recomputed up to the root on each call, with the parent's matrix on the left.
Matrix Clip::worldMatrix() const { return parent_ ? parent_->worldMatrix() * matrix_ : matrix_; }

const ArtSpan* Clip::currentArt() const {
    if (!def_) return nullptr;
    // Spans are in absolute frames and include both ends; where two overlap, the first in the list
    // is used.
    for (const ArtSpan& a : def_->art)
        if (frame_ >= a.from && frame_ <= a.to) return &a;
    return nullptr;
}

// --- events

void Clip::addListener(EventType type, ClipId owner, std::string_view name, Handler fn) {
    if (absent_) return;
    // Frame handlers are kept by the stage under this clip's id, not in listeners_, so adding,
    // removing and querying must all branch the same way.
    if (type == EventType::enterFrame) {
        stage_->addTick(id_, owner, name, std::move(fn));
        return;
    }
    listeners_.add(type, owner, name, std::move(fn), stage_->nextSeq());
}

void Clip::removeListener(EventType type, ClipId owner, std::string_view name) {
    if (absent_) return;
    if (type == EventType::enterFrame) {
        stage_->removeTick(id_, owner, name);
        return;
    }
    listeners_.remove(type, owner, name, stage_->nextSeq());
}

bool Clip::hasListener(EventType type, ClipId owner, std::string_view name) const {
    if (absent_) return false;
    if (type == EventType::enterFrame) return stage_->listeners_.has(type, owner, name, id_);
    return listeners_.has(type, owner, name);
}

}  // namespace rt
