#pragma once
// The desktop player's authoring hooks, on the book: the author panel's track and
// sound rows, and a reload of the timelines (runtime/timeline_reload.h, taken
// by the stage where it is) and of the sounds. The player reloads the drawings.
#include <filesystem>
#include <memory>

#include "platform/sdl/audio.h"
#include "platform/sdl/player.h"
#include "runtime/stage.h"
#include "runtime/timeline_reload.h"

namespace app {

class Authoring {
public:
    // `assets`: the folder holding timelines/ and art/; `sounds`: the generated sounds.
    Authoring(const std::filesystem::path& assets, std::filesystem::path sounds);

    // Hooks for the player on `stage` and `audio`, which must outlive them.
    sdl::AuthoringHooks hooks(rt::Stage& stage, sdl::AudioDevice& audio);

private:
    sdl::ReloadReport reload(rt::Stage& stage, sdl::AudioDevice& audio);

    std::filesystem::path art_, sounds_;
    rt::TimelineReload timelines_;
    // The definitions the stage runs on since the last reload that took any.
    std::unique_ptr<rt::AssetLibrary> current_;
};

}  // namespace app
