/*
 * Fills in the hooks the player calls for its author panel: row providers that read the stage's
 * tracks and the audio device afresh on each call, and a reload that hands new timelines to the
 * stage and has the audio device reload its sounds. The hooks hold references to the stage and the
 * device and a pointer to this object, so all three must outlive them.
 */
#include "app/authoring.h"

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "app/book.h"
#include "runtime/text.h"
#include "sound/suspendable_track.h"

namespace app {

namespace {

std::vector<sdl::TrackRow> trackRows(rt::Stage& stage) {
    std::vector<sdl::TrackRow> rows;
    for (const book::SuspendableTrack::Status& t : book::SuspendableTrack::registered(stage)) {
        // The first match wins: a waiting track reads as waiting even if it is also paused.
        const char* state = t.waiting ? "waiting" : t.paused ? "paused" : t.playing > 0 ? "playing" : "played out";
        rows.push_back({t.name, t.scene, t.sound, t.positionMs, state});
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> soundRows(const sdl::AudioDevice& audio) {
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL gives null when no audio driver is running, and a std::string cannot be built from null.
    return {{"device", audio.hasDevice() ? std::string(driver ? driver : "?")
                                         : "none (" + audio.deviceError() + "), silent"},
            {"rate", std::to_string(audio.rate()) + " Hz"},
            {"channels playing", std::to_string(audio.playingCount())},
            {"paused", audio.paused() ? "yes" : "no"}};
}

}  // namespace

Authoring::Authoring(const std::filesystem::path& assets, std::filesystem::path sounds)
    : art_(assets / "art"), sounds_(std::move(sounds)),
      timelines_(assets / "timelines", {std::string(storyTimelineType())}) {}

sdl::AuthoringHooks Authoring::hooks(rt::Stage& stage, sdl::AudioDevice& audio) {
    sdl::AuthoringHooks h;
    h.sources.tracks = [&stage] { return trackRows(stage); };
    h.sources.sound = [&audio] { return soundRows(audio); };
    h.reload = [this, &stage, &audio] { return reload(stage, audio); };
    h.watch = {timelines_.dir(), art_, sounds_};
    h.pause = [&audio](bool paused) { audio.setPaused(paused); };
    return h;
}

sdl::ReloadReport Authoring::reload(rt::Stage& stage, sdl::AudioDevice& audio) {
    sdl::ReloadReport r;
    rt::TimelineReload::Outcome out = timelines_.reload();
    for (const rt::AssetProblem& p : out.problems)
        r.problems.push_back((p.file.empty() ? "timelines" : p.file) + ": " + (p.clip.empty() ? "" : p.clip + ": ") +
                             p.message);
    for (const std::string& file : out.kept) r.problems.push_back(file + ": kept as it was");
    if (out.library) {
        // The stage must switch to the new library before current_ lets go of the one it may be
        // running on. If the stage refuses, current_ stays and the new library dies with `out`.
        if (stage.replaceAssets(*out.library)) {
            current_ = std::move(out.library);  // the definitions before go now
            r.taken = std::move(out.taken);
        } else {
            r.problems.push_back("timelines: the story timeline's type is missing; nothing was taken");
        }
    }
    // Runs whatever became of the timelines, so sounds are listed as taken even when no timeline
    // was.
    audio.reload();
    r.taken.push_back("sounds");
    return r;
}

}  // namespace app
