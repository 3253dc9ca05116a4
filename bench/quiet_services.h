#pragma once
// The stage's services a benchmark does not measure: sound that only keeps
// time, no web pages, a store that is never flushed (so never created), a fixed
// seed, a default device and no trace.
#include <filesystem>

#include "platform/headless/virtual_mixer.h"
#include "runtime/stage.h"

namespace bench {

struct QuietServices {
    rt::Services with(const rt::AssetLibrary& assets, const rt::ClipFactory& factory) {
        return {assets, factory, mixer, web, store, random, device, trace, {}};
    }

    headless::VirtualMixer mixer;
    rt::NoWebBackend web;
    rt::LocalStore store{std::filesystem::temp_directory_path() / "storybook_bench_store"};
    rt::SeededRandom random{1};
    rt::DeviceInfo device;
    rt::NullTrace trace;
};

}  // namespace bench
