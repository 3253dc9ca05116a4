#pragma once
// A timeline clip: numbered and labelled frames, frame actions, child clips
// placed over frame spans, a placement matrix, colour transform and filters.
//
// Timeline rules every clip relies on:
// - Frames count from 1. currentLabel() is the label of the nearest labelled
//   frame at or before the current frame, within the current scene.
// - A clip that plays past its last frame continues at frame 1.
// - A frame action runs each time the clip shows its frame: when the playhead
//   arrives by playing on, and when playFrom/holdAt lands there (also on the
//   frame it already shows).
// - A move made inside an action or handler takes effect at once: the target's
//   children are placed, its action runs before the call returns, and the clip is
//   not advanced again in the same tick.
// - Children for a frame exist, each on its own frame 1 with that frame's action
//   run, before the parent's action for that frame runs. A child keeps its
//   instance while the target frame lies in the same placement; otherwise it is a
//   fresh instance. A child that stops being placed is removed: its removal
//   notice fires and its handlers go with it.
// - Code that names an instance or label the clip lacks does nothing; the stage
//   reports it once (clip, frame, name).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/definition.h"
#include "runtime/events.h"
#include "runtime/geometry.h"

namespace rt {

class Stage;

class Clip {
public:
    Clip();
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // --- identity
    ClipId id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& type() const;
    const ClipDef& def() const { return *def_; }
    Clip* parent() const { return parent_; }
    Stage& stage() const { return *stage_; }
    bool isAbsent() const { return absent_; }  // the stand-in returned for a missing name
    std::string path() const;                  // dotted instance path from the root

    // --- timeline
    int currentFrame() const;  // within the current scene
    int totalFrames() const;   // of the current scene
    int absoluteFrame() const { return frame_; }
    std::string_view currentLabel() const;
    std::string_view currentScene() const;
    bool isPlaying() const { return playing_; }
    bool hasLabel(std::string_view label) const;
    int labelFrame(std::string_view label) const;  // within its scene; 0 when absent

    void play();
    void stop();
    void playFrom(int frame);
    void playFrom(std::string_view label);
    void playFrom(int frame, std::string_view scene);
    void playFrom(std::string_view label, std::string_view scene);
    void holdAt(int frame);
    void holdAt(std::string_view label);
    void holdAt(int frame, std::string_view scene);
    void holdAt(std::string_view label, std::string_view scene);

    // --- children
    Clip* child(std::string_view instance) const;  // null when absent, not reported
    Clip* findPath(std::string_view dotted) const;  // "a.b.c"; null when absent
    // Reports a missing instance once and returns the stage's inert stand-in, so
    // that a chain of calls on it does nothing instead of crashing.
    Clip& at(std::string_view dotted);
    std::size_t numChildren() const { return children_.size(); }
    Clip& childAt(std::size_t i) const { return *children_[i]; }

    // --- display
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    double x() const { return matrix_.tx; }
    double y() const { return matrix_.ty; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    double alpha() const { return color_.alphaMultiplier; }
    void setAlpha(double v);
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& c);
    const FilterList& filters() const { return filters_; }
    void setFilters(const FilterList& f);
    Matrix worldMatrix() const;
    const ArtSpan* currentArt() const;  // the drawing shown at the current frame, if any

    // --- events
    // Arms `fn` on this clip for `type`, identified by (owner, name).
    void addListener(EventType type, ClipId owner, std::string_view name, Handler fn);
    void removeListener(EventType type, ClipId owner, std::string_view name);
    bool hasListener(EventType type, ClipId owner, std::string_view name) const;
    ListenerList& listeners() { return listeners_; }
    const ListenerList& listeners() const { return listeners_; }

protected:
    // Binds a member function as the action of a frame (of the clip's first, or
    // only, scene) or of a frame of a named scene. Call from the constructor.
    template <class T>
    void action(int frame, void (T::*fn)()) {
        bindings_.push_back({std::string(), frame, static_cast<void (Clip::*)()>(fn)});
    }
    template <class T>
    void action(std::string_view scene, int frame, void (T::*fn)()) {
        bindings_.push_back({std::string(scene), frame, static_cast<void (Clip::*)()>(fn)});
    }
    // Arms a member handler of this clip on `target` (the owner is this clip).
    template <class T>
    void listen(Clip& target, EventType type, std::string_view name, void (T::*fn)(Event&)) {
        T* self = static_cast<T*>(this);
        target.addListener(type, id_, name, [self, fn](Event& e) { (self->*fn)(e); });
    }
    void unlisten(Clip& target, EventType type, std::string_view name) {
        target.removeListener(type, id_, name);
    }
    // Runs once the clip is on the stage, before its frame 1 is shown.
    virtual void onCreated() {}
    // Runs on the story timeline (the root) each time it enters another of its
    // scenes, before the children of the new frame are placed and its action
    // runs; `left` is the scene it was in. Not at launch.
    virtual void onSceneChange(std::string_view left) { (void)left; }
    // A child of this clip's own timeline is about to go (before its removal
    // notice), or has just been placed and shown its frame 1 (before this clip's
    // action for the frame). A clip that swaps the clip placed under one
    // instance name can carry what it armed on the old one over to the new.
    virtual void onChildLeaving(Clip& /*child*/) {}
    virtual void onChildPlaced(Clip& /*child*/) {}

private:
    friend class Stage;
    friend class Timeline;

    struct Binding {
        std::string scene;
        int frame;
        void (Clip::*fn)();
    };

    struct Target {  // what a move asked for, to name it when it is missing
        int frame;
        std::string_view label;
        std::string_view scene;
        bool scoped;
    };
    void moveTo(int absFrame, bool play, const Target& t);
    int resolveLabel(std::string_view label, std::string_view scene, bool scoped) const;
    int resolveFrame(int frame, std::string_view scene, bool scoped) const;
    void markScripted() { scripted_ = true; }
    void syncMatrix();

    // What advancing a clip reads, together at the front: a clip with nothing to
    // do this tick then costs one or two cache lines, not five.
    const ClipDef* def_ = nullptr;
    int frame_ = 1;  // absolute
    bool playing_ = true;
    bool retired_ = false;  // left the stage; freed at the end of the tick
    bool shown_ = false;    // has shown a frame (and placed its children) once
    bool scripted_ = false;  // code set the transform: the timeline's keyframes no longer apply
    std::uint64_t advancedTick_ = 0;
    std::uint64_t visitedTick_ = 0;
    std::uint32_t moveSerial_ = 0;
    std::uint32_t structureSerial_ = 0;
    std::vector<std::unique_ptr<Clip>> children_;
    std::vector<std::int32_t> actionAt_;  // absolute frame -> binding index, -1 none

    Stage* stage_ = nullptr;
    Clip* parent_ = nullptr;
    ClipId id_;
    int placement_ = -1;  // index into the parent's placements; -1 for the root
    bool absent_ = false;
    bool leaving_ = false;  // its removal notices are running
    std::string name_;

    bool visible_ = true;
    Matrix matrix_;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    ColorTransform color_;
    FilterList filters_;

    std::vector<Binding> bindings_;
    ListenerList listeners_;
};

}  // namespace rt
