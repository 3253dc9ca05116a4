#pragma once
// A long sound that survives the app losing focus: on deactivation it remembers
// where it was and everything stops; on activation it plays on from there.
//
// A track named X answers to the book's names for its parts: X_sound (the asset),
// X_myChannel (the playing channel), pausePositionX (the remembered position) and
// the handler pair handleDeactivateX / handleActivateX on the stage's app events.
//
// The pair is free (owner {}): it outlives the clip that started it, so the
// handlers hold only the track's own state, shared with the clip's member.
//
//   class Level : public rt::Clip {
//       book::SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
//       void enter() { ambient.start(stage()); }
//       void leave() { ambient.dropPair(stage()); }
//   };
//
// A track never plays twice. Starting it again stops what it still plays; a
// track of the same name started by another owner (a clip made afresh) takes
// the pair over and stops the old one's sound; an activation finds the track
// still playing (no deactivation came first) and leaves it be; a track started
// while the app is inactive waits, silent, and is heard from its start once the
// app comes back; a track whose channel its owner discarded is not resumed,
// also when a deactivation paused it first, so a clip that left while the app
// was away is not heard again beside the one that takes its place.
//
// A track belongs to the scene of the story timeline it was started in. When
// the story timeline enters another scene it calls leaveScene() (below), and the
// tracks of the scene it leaves go with it: along the story's road their pairs
// are dropped and their sound plays out, as any dropped track's does; off the
// road (the home button, a shortcut, an author's jump) their sound stops too.
// Only a carried track (Carry) goes on into the scene entered. An owner needs
// no code of its own for any of this: start() is enough.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sound.h"

namespace rt {
class Stage;
}

namespace book {

// Where a track goes when the story moves on along its road.
enum class Carry : std::uint8_t {
    none,       // it belongs to the scene it was started in
    nextScene,  // on into the next scene, to which it belongs from then on (an
                // interlude's music, started by the chapter before it)
    road,       // from scene to scene along the road while it still sounds, or is
                // paused to be resumed (the intro music, heard into chapter 1)
};

namespace detail {
struct TrackState;
}

class SuspendableTrack {
public:
    static constexpr int kOnce = 1;
    // The intro music is not brought back once it has played past this point.
    static constexpr int kIntroResumeLimitMs = 21569;

    SuspendableTrack(std::string name, std::string asset, int startLoops = kOnce, int resumeLoops = kOnce,
                     Carry carry = Carry::none);
    // The intro music: played once, its pair dropped by a deactivation past
    // kIntroResumeLimitMs, and carried along the road while it sounds.
    static SuspendableTrack introMusic(std::string name, std::string asset);

    SuspendableTrack(const SuspendableTrack&) = delete;
    SuspendableTrack& operator=(const SuspendableTrack&) = delete;
    // Not movable either: a moved-from track would have no state to start.
    SuspendableTrack(SuspendableTrack&&) = delete;
    SuspendableTrack& operator=(SuspendableTrack&&) = delete;
    ~SuspendableTrack() = default;

    // Plays from 0 with the start loop count, forgets the old position and
    // registers the pair (deactivate first); a pair already registered stays one.
    // The track belongs to the story timeline's current scene, carried as the
    // constructor said, or as `carry` says for this start.
    void start(rt::Stage& stage);
    void start(rt::Stage& stage, Carry carry);
    // Removes both handlers; the sound, if playing, plays on.
    void dropPair(rt::Stage& stage) const;
    // Stops the channel and forgets it; the pair, if any, stays, but brings
    // nothing back: not even a position a deactivation remembered before (the
    // owner has let the sound go, as a clip leaving the picture does). The next
    // deactivation drops the pair; start() takes the track up again.
    void stopAndDiscard(rt::Stage& stage);

    bool hasPair(const rt::Stage& stage) const;
    const std::string& name() const;
    const std::string& sound() const;  // X_sound
    rt::ChannelId channel() const;     // X_myChannel; kNoChannel when starting failed
    int pausePosition() const;         // pausePositionX, whole ms
    std::string deactivateHandler() const;  // handleDeactivateX
    std::string activateHandler() const;    // handleActivateX
    const std::string& scene() const;  // the scene it belongs to

    // A registered track as a tool or test sees it.
    struct Status {
        std::string name;
        std::string scene;
        // How many of the channels it has started still play: never more than one.
        int playing = 0;
        std::string sound;  // X_sound
        // Where it is in its sound, in ms: the playing channel's position, else
        // where a deactivation left it (pausePositionX).
        double positionMs = 0;
        bool paused = false;   // stopped by a deactivation, to play on when the app comes back
        bool waiting = false;  // started while the app was away, to start when it comes back
    };
    // The stage's registered tracks, in registration order.
    static std::vector<Status> registered(rt::Stage& stage);

private:
    SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops, Carry carry,
                     bool introRule);
    std::shared_ptr<detail::TrackState> state_;
};

// How the story timeline moved from one scene to another.
enum class SceneMove : std::uint8_t {
    road,     // the scene's own way on in the story (a chapter to its interlude, an ending to the cover...)
    offRoad,  // any other (the home button, chapter 4's shortcut, an author's jump)
};

// Called by the story timeline as it enters `entered`, before anything of that
// scene runs: the tracks that belong to `left` go as the move says.
void leaveScene(rt::Stage& stage, std::string_view left, std::string_view entered, SceneMove move);

}  // namespace book
