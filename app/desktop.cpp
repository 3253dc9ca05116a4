#include "app/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "app/authoring.h"
#include "app/book.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/device_profile.h"
#include "platform/sdl/player.h"
#include "platform/sdl/session.h"
#include "platform/sdl/volume.h"
#include "platform/sdl/web.h"
#include "runtime/text.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Without a display server SDL falls back to drivers that show nothing; they
// count as a display only when asked for by name (SDL_VIDEODRIVER). A driver
// that then opens no window is found out by a hidden 1x1 one, before the story
// starts.
std::optional<std::string> windowProblem() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return "only SDL's " + std::string(driver) + " video driver";
    SDL_Window* w = SDL_CreateWindow("storybook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                     SDL_WINDOW_HIDDEN);
    if (!w) return std::string(SDL_GetError());
    SDL_DestroyWindow(w);
    return std::nullopt;
}

// The web view ships beside the player (the build tree) or in its helpers'
// folder (installed), built where WebKitGTK is; without it every page shows as
// offline.
std::string webHelper() {
#if defined(STORYBOOK_WEB_HELPER)
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& dir : {self.parent_path(), self.parent_path() / STORYBOOK_HELPER_DIR}) {
            const fs::path helper = dir / STORYBOOK_WEB_HELPER;
            if (fs::is_regular_file(helper, ec)) return helper.string();
        }
    }
    std::cerr << "storybook: no " << STORYBOOK_WEB_HELPER << " beside the player; web pages show as offline\n";
#endif
    return {};
}

sdl::PlayerOptions playerOptions(const Options& o) {
    sdl::PlayerOptions po;
    po.window.fullscreen = o.fullscreen;
    if (o.window) {
        po.window.width = o.window->first;
        po.window.height = o.window->second;
    }
    po.artDir = o.assets / "art";
    po.debug = o.debug;
    if (o.inspect) po.inspect = *o.inspect;
    if (o.screenshot) po.screenshot = *o.screenshot;
    po.atFrame = o.atFrame;
    po.stats = o.stats;
    po.strict = o.strict;
    return po;
}

// The remembered volume with this launch's --volume and --mute over it.
sdl::Volume launchVolume(const Options& o, rt::LocalStore& store) {
    sdl::Volume v = sdl::loadVolume(store);
    for (const auto& [kind, level] : o.volume) {
        if (kind.empty()) v.master = level;
        else if (const auto k = sdl::soundKind(kind)) v.kinds[static_cast<std::size_t>(*k)] = level;
    }
    if (o.mute) v.muted = true;
    return v;
}

std::map<std::string, sdl::SoundKind, std::less<>> soundKinds(const headless::Catalogue& catalogue) {
    std::map<std::string, sdl::SoundKind, std::less<>> kinds;
    for (const headless::CatalogueSound& s : catalogue.sounds)
        if (const auto k = sdl::soundKind(s.kind)) kinds.emplace(s.name, *k);
    return kinds;
}

}  // namespace

std::optional<int> runDesktop(const Options& o, const fs::path& storeFolder, const rt::AssetLibrary& assets,
                              const headless::Catalogue& catalogue, rt::Trace& trace,
                              std::chrono::steady_clock::time_point launched) {
    std::optional<sdl::Replay> replay;
    if (o.replay) {
        std::string error;
        replay = sdl::Replay::load(*o.replay, error);
        if (!replay) {
            std::cerr << "storybook: --replay: " << rt::escapeControls(error, false) << '\n';
            return kBadInput;
        }
    }
#if defined(__GLIBC__)
    // Drawings' rasters are large and come and go with the scenes. Left to itself
    // glibc raises its threshold for mapping a block of its own as such blocks are
    // freed, then keeps them in its heap, and the player would hold on to the most
    // it ever needed at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Unless told which video driver to use, SDL would try Wayland with no
    // compositor (which complains on stderr) and end on a driver showing nothing;
    // only the drivers that can show a window are tried.
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11,KMSDRM" : "x11,KMSDRM");
    sdl::Session session;  // first, so it is torn down after everything of SDL's
    std::optional<std::string> problem;
    if (!session.ok()) problem = session.error();
    else problem = windowProblem();
    if (problem) {
        // A screenshot asked for cannot be had headless; anything else can still be read.
        if (o.screenshot) {
            std::cerr << "storybook: no display (" << *problem << "); cannot save the screenshot\n";
            return kBroken;
        }
        std::cerr << "storybook: no display (" << *problem << "); running headless\n";
        return std::nullopt;
    }

    sdl::PlayerOptions po = playerOptions(o);
    po.replay = std::move(replay);
    po.launched = launched;

    rt::DeviceInfo device = sdl::desktopDevice(po.window);
    if (o.preset) {
        if (const auto p = sdl::findPreset(*o.preset)) {
            device = p->device;
            if (!o.window) {
                po.window.width = p->windowWidth;
                po.window.height = p->windowHeight;
            }
        }
    }
    device = deviceInfo(o, std::move(device));
    po.window.title = bookTitle(device);

    const fs::path sounds = o.assets / "sounds";
    sdl::AudioDevice audio(sounds);
    // Sounds are decoded between frames once the window shows, not before it opens.
    po.idle = [&audio] { return audio.preloadNext(); };
    if (!audio.hasDevice()) std::cerr << "storybook: no audio device (" << audio.deviceError() << "); running silent\n";
    audio.setSoundKinds(soundKinds(catalogue));
    std::vector<const headless::CatalogueSound*> early;
    for (const headless::CatalogueSound& s : catalogue.sounds)
        if (s.early > 0) early.push_back(&s);
    std::ranges::stable_sort(early, {}, &headless::CatalogueSound::early);
    std::vector<std::string> first;
    for (const headless::CatalogueSound* s : early) first.push_back(s->name);
    audio.decodeFirst(std::move(first));
    sdl::DesktopWeb web("xdg-open", {.program = webHelper()});
    po.windowShown = [&web](SDL_Window* w, std::function<sdl::ScreenMapping()> stage) {
        web.setWindow(w, std::move(stage));
    };
    rt::LocalStore store(storeFolder);
    sdl::VolumeControl volume(audio, store, launchVolume(o, store));
    po.volume = &volume;
    // A reading on the desktop differs each launch unless a seed is asked for.
    rt::SeededRandom random(o.seed ? *o.seed : std::random_device{}());
    rt::ClipFactory factory;
    registerBook(factory, o.siteRoot);
    Authoring authoring(o.assets, sounds);  // before the stage, which may come to run on its definitions
    // Nobody took the Back key: a device would leave the book, the desktop closes it.
    rt::Stage* self = nullptr;
    rt::Stage stage({assets, factory, audio, web, store, random, std::move(device), trace, [&self] {
                         if (self) self->trace("back default", "");
                         sdl::requestQuit();
                     }});
    self = &stage;
    web.attach(&stage);
    if (const int rc = startStory(stage, o.scene, std::cerr)) return rc;
    po.authoring = authoring.hooks(stage, audio);
    // The author panel's sound rows tell the volume too.
    po.authoring.sources.sound = [rows = po.authoring.sources.sound, &volume] {
        auto r = rows ? rows() : std::vector<std::pair<std::string, std::string>>{};
        r.emplace_back("volume", volume.status());
        return r;
    };
    const int rc = sdl::runPlayer(stage, po);
    store.flushAll();
    return rc;
}

}  // namespace app
