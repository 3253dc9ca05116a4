/*
 * Samples keyframed placement values, maps absolute frames to scenes and stores clip definitions
 * by type. AssetLibrary::add fills in the derived fields before storing a definition, so whatever
 * find returns already has them.
 */
#include "runtime/definition.h"

#include <algorithm>

namespace rt {

double interpolate(const Placement& p, int frame, std::optional<double> Keyframe::*field, double base) {
    const Keyframe* before = nullptr;
    const Keyframe* after = nullptr;
    for (const Keyframe& k : p.keyframes) {
        if (!(k.*field)) continue;
        // Relies on sorted keyframes: the last one at or before the frame wins, and the first
        // later one ends the search.
        if (k.frame <= frame) before = &k;
        else {
            after = &k;
            break;
        }
    }
    if (!before && !after) return base;
    if (!before) return *(after->*field);
    if (!after) return *(before->*field);
    // The divisor is at least 1, since before->frame <= frame < after->frame. Values 0 at frame 10
    // and 50 at frame 20 give t = 0.3 and 15 at frame 13.
    const double t = double(frame - before->frame) / double(after->frame - before->frame);
    return *(before->*field) + (*(after->*field) - *(before->*field)) * t;
}

const SceneDef& ClipDef::sceneAmong(int absFrame) const {
    for (const SceneDef& s : scenes)
        if (absFrame >= s.first && absFrame < s.first + s.frames) return s;
    // A frame outside every scene falls back to the first, which must exist; add guarantees one.
    return scenes.front();
}

const SceneDef* ClipDef::scene(std::string_view name) const {
    for (const SceneDef& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const ClipDef* AssetLibrary::find(std::string_view type) const {
    auto it = clips_.find(type);
    return it == clips_.end() ? nullptr : &it->second;
}

void AssetLibrary::add(ClipDef def) {
    if (def.scenes.empty()) def.scenes.push_back({"", 1, def.frames});
    std::sort(def.labels.begin(), def.labels.end(),
              [](const LabelDef& a, const LabelDef& b) { return a.frame < b.frame; });
    // Indexed by frame, with slot 0 unused. Ten frames need slots up to 11, because a child
    // lasting through frame 10 marks 11.
    def.placementsChangeAt.assign(static_cast<std::size_t>(std::max(def.frames, 0)) + 2, false);
    if (!def.placementsChangeAt.empty()) def.placementsChangeAt[1] = true;  // wrapping round
    def.hasKeyframes = false;
    for (const Placement& p : def.children) {
        auto mark = [&](int f) {
            if (f >= 1 && f < static_cast<int>(def.placementsChangeAt.size())) def.placementsChangeAt[f] = true;
        };
        mark(p.from);
        mark(p.to + 1);
        if (!p.keyframes.empty()) def.hasKeyframes = true;
    }
    // The key is a copy, so the stored definition keeps its own type.
    std::string type = def.type;
    clips_.insert_or_assign(std::move(type), std::move(def));
}

}  // namespace rt
