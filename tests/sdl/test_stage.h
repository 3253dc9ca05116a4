/*
 * Builds a complete runtime stage in memory, with a virtual mixer, a temporary store and a text
 * trace, for tests to drive. clipType(), hitRect() and place() make the definitions;
 * TestStage::start() puts them into the library and starts a root clip that holds the placements.
 * Only then is there a stage for logInput() or clip() to work on. Input events then end up as
 * lines in log, which tests compare or clear.
 */
#pragma once
// A small stage for the SDL layer's tests: clip types made from a few lines,
// no window, no audio, and a log of the input that reaches the stage.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/temp_dir.h"
#include "platform/headless/virtual_mixer.h"
#include "runtime/stage.h"

namespace sdltest {

using headless::TempDir;

// The clip has a single frame. Without a drawing its art list stays empty, and bounds is then
// ignored.
inline rt::ClipDef clipType(std::string type, rt::HitShape hit = {}, std::string drawing = {},
                            std::optional<rt::Rect> bounds = std::nullopt) {
    rt::ClipDef d;
    d.type = std::move(type);
    d.frames = 1;
    d.hit = hit;
    if (!drawing.empty()) d.art.push_back({1, 1, std::move(drawing), bounds});
    return d;
}

inline rt::Placement place(std::string instance, std::string type, double x, double y) {
    rt::Placement p;
    p.instance = std::move(instance);
    p.type = std::move(type);
    p.x = x;
    p.y = y;
    return p;
}

inline rt::HitShape hitRect(double x, double y, double w, double h) {
    return {rt::HitShape::Kind::rect, {x, y, w, h}};
}

// The stage is declared after the services it is given, so it is destroyed before them. A store or
// trace must likewise stay below the directory or text stream it is built from.
struct TestStage {
    rt::AssetLibrary assets;
    rt::ClipFactory factory;
    headless::VirtualMixer mixer;
    rt::NoWebBackend quietWeb;
    TempDir storeDir;
    rt::LocalStore store{storeDir.path()};
    rt::SequenceRandom random{{0.5}};
    std::ostringstream traceText;
    rt::StreamTrace trace{traceText};
    std::unique_ptr<rt::Stage> stage;
    std::vector<std::string> log;

    // `children` are placed on the root clip "story" in depth order.
    void start(std::vector<rt::ClipDef> types, std::vector<rt::Placement> children,
               rt::WebBackend* web = nullptr) {
        rt::ClipDef root = clipType("story");
        // The root has one frame, so a placement's range ends at 1 whatever the caller set.
        for (auto& p : children) p.to = 1;
        root.children = std::move(children);
        assets.add(std::move(root));
        // The types must be in the library before the stage starts, as the root's children refer
        // to them by name.
        for (auto& t : types) assets.add(std::move(t));
        stage = std::make_unique<rt::Stage>(rt::Services{assets, factory, mixer, web ? *web : quietWeb, store,
                                                         random, rt::DeviceInfo{}, trace, {}});
        stage->start("story");
    }

    // Logs every input event as it reaches the stage: "press A", "swipe A 1 -1",
    // "pan stage 12 0 update", ...
    void logInput() {
        using rt::EventType;
        for (EventType t : {EventType::touchBegin, EventType::press, EventType::release, EventType::click,
                            EventType::swipe, EventType::pan}) {
            // The listener keeps a pointer to this TestStage, so the object must stay where it is
            // once logging is on.
            stage->addListener(t, {}, "log", [this, t](rt::Event& e) {
                std::string line = rt::eventTypeName(t);
                line += ' ';
                // An event without a target is logged as "stage", such as a pan that began on no
                // clip.
                line += e.target ? e.target->name() : std::string("stage");
                if (t == EventType::swipe) line += " " + std::to_string(e.offsetX) + " " + std::to_string(e.offsetY);
                if (t == EventType::pan)
                    line += " " + rt::formatNumber(e.panX) + " " + rt::formatNumber(e.panY) +
                            (e.phase == rt::PanPhase::end ? " end" : " update");
                log.push_back(std::move(line));
            });
        }
    }

    // The path must name a clip that exists, as the result is dereferenced unchecked.
    rt::Clip& clip(std::string_view path) { return *stage->root().findPath(path); }
};

}  // namespace sdltest
