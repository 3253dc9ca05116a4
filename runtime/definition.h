#pragma once
// Clip definitions as loaded from the timeline files. Frames here are absolute
// (1-based over the whole clip; a clip with scenes numbers its frames across all
// of them). The loader validates everything once, so code after it trusts these.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"

namespace rt {

struct Keyframe {
    int frame = 1;  // absolute frame of the parent
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

// One child instance over a span of the parent's frames. Values between
// keyframes are interpolated linearly; before the first and after the last
// keyframe they hold.
struct Placement {
    std::string instance;
    std::string type;
    int from = 1;  // inclusive, absolute
    int to = 1;    // inclusive, absolute
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::vector<Keyframe> keyframes;  // sorted by frame
};
// A placement's value of `field` at an absolute frame of its parent; `base` where no keyframe sets it.
double interpolate(const Placement& p, int frame, std::optional<double> Keyframe::*field, double base);

// The drawing a clip shows over a span of its own frames (drawn under its children).
struct ArtSpan {
    int from = 1;
    int to = 1;
    std::string drawing;                 // file name under assets/art, without extension
    std::optional<Rect> bounds;          // local bounds of the drawing, for hit testing
};

struct HitShape {
    enum class Kind { none, rect, ellipse };
    Kind kind = Kind::none;
    Rect area;  // local units; for an ellipse, its bounding box
};

struct SceneDef {
    std::string name;
    int first = 1;   // absolute frame of the scene's frame 1
    int frames = 1;  // number of frames
};

struct LabelDef {
    std::string name;
    int frame = 1;  // absolute
};

struct ClipDef {
    std::string type;
    std::string file;                 // where it was defined, for messages
    int frames = 1;                   // total over all scenes
    std::vector<SceneDef> scenes;     // at least one; a clip without scenes has one unnamed scene
    std::vector<LabelDef> labels;     // sorted by frame
    std::vector<Placement> children;  // in depth order: later entries are drawn on top
    std::vector<ArtSpan> art;
    HitShape hit;

    // Derived by AssetLibrary::add: frames where the set of placed children may
    // change when the playhead arrives from the previous frame.
    std::vector<bool> placementsChangeAt;
    bool hasKeyframes = false;

    // Inline for the common one-scene clip: currentFrame() calls it on every tick.
    const SceneDef& sceneOf(int absFrame) const {
        return scenes.size() == 1 ? scenes.front() : sceneAmong(absFrame);
    }
    const SceneDef& sceneAmong(int absFrame) const;  // sceneOf for several scenes
    const SceneDef* scene(std::string_view name) const;
};

struct AssetProblem {
    std::string file;
    std::string clip;  // empty when the problem is with the file as a whole
    std::string message;
};

class AssetLibrary {
public:
    const ClipDef* find(std::string_view type) const;
    const std::map<std::string, ClipDef, std::less<>>& clips() const { return clips_; }
    // Adds or replaces a definition (tests build small libraries this way).
    void add(ClipDef def);

private:
    std::map<std::string, ClipDef, std::less<>> clips_;
};

}  // namespace rt
