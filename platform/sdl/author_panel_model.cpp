/*
 * Reads the stage into rows of plain values: the clip tree, handlers, labels, scenes, globals and
 * report lines. Each function builds its result afresh from the clip or stage it is given, so rows
 * do not follow later changes. A clip without a parent shows as "." both in the tree and as a
 * handler's owner, so the two lists name it alike.
 */
#include "platform/sdl/author_panel_model.h"

namespace sdl {

namespace {

void walk(const rt::Clip& c, int depth, std::vector<ClipRow>& rows) {
    ClipRow r;
    r.id = c.id();
    r.depth = depth;
    r.instance = c.name();
    r.path = c.parent() ? c.path() : ".";
    r.type = c.type();
    r.scene = std::string(c.currentScene());
    r.frame = c.currentFrame();
    r.frames = c.totalFrames();
    r.label = std::string(c.currentLabel());
    r.playing = c.isPlaying();
    r.visible = c.visible();
    r.x = c.x();
    r.y = c.y();
    r.hasChildren = c.numChildren() > 0;
    // The clip's own row goes in before its children's, which gives the parent-first order.
    rows.push_back(std::move(r));
    for (std::size_t i = 0; i < c.numChildren(); ++i) walk(c.childAt(i), depth + 1, rows);
}

// An empty string means the id no longer finds a clip; handlersOf drops such entries, whereas
// "free" ones stay listed.
std::string ownerName(rt::Stage& stage, rt::ClipId owner) {
    if (!owner.valid()) return "free";
    const rt::Clip* c = stage.get(owner);
    return !c ? std::string() : c->parent() ? c->path() : ".";
}

}  // namespace

std::vector<ClipRow> clipTree(const rt::Clip& root) {
    std::vector<ClipRow> rows;
    walk(root, 0, rows);
    return rows;
}

std::vector<HandlerRow> handlersOf(rt::Stage& stage, const rt::Clip& clip) {
    std::vector<HandlerRow> rows;
    auto add = [&](const rt::ListenerList::Entry& e, bool onStage) {
        std::string owner = ownerName(stage, e.owner);
        if (owner.empty()) return;  // its owner has left: it never runs again
        rows.push_back({rt::eventTypeName(e.type), e.name, std::move(owner), onStage});
    };
    for (const auto& e : clip.listeners().entries())
        if (e.removedSeq == 0) add(e, false);
    // A stage handler counts when it targets this clip, or when it has no target and this clip
    // owns it; one owned here but aimed at another clip is left out.
    for (const auto& e : stage.listeners().entries())
        if (e.removedSeq == 0 && (e.target == clip.id() || (!e.target.valid() && e.owner == clip.id()))) add(e, true);
    return rows;
}

std::vector<LabelRow> labelsOf(const rt::Clip& clip) {
    std::vector<LabelRow> rows;
    const rt::ClipDef& d = clip.def();
    for (const rt::LabelDef& l : d.labels) {
        const rt::SceneDef& s = d.sceneOf(l.frame);
        // Frames count from 1 within the scene: a label on frame 15 of a scene starting at 11
        // gives 5.
        rows.push_back({l.name, s.name, l.frame - s.first + 1});
    }
    return rows;
}

std::vector<std::string> scenesOf(const rt::Clip& clip) {
    std::vector<std::string> names;
    for (const rt::SceneDef& s : clip.def().scenes)
        if (!s.name.empty()) names.push_back(s.name);
    return names;
}

std::vector<std::pair<std::string, std::string>> globalsOf(const rt::Clip& root) {
    const auto* view = dynamic_cast<const rt::GlobalsView*>(&root);
    return view ? view->globalsText() : std::vector<std::pair<std::string, std::string>>{};
}

std::string reportLine(const rt::Report& r) {
    std::string line = "tick " + std::to_string(r.tick) + ", " + r.clip;
    if (r.frame != 0) line += " frame " + std::to_string(r.frame);
    return line + ": " + r.message;
}

}  // namespace sdl
