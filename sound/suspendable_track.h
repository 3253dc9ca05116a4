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
// app comes back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sound.h"

namespace rt {
class Stage;
}

namespace book {

namespace detail {
struct TrackState;
}

class SuspendableTrack {
public:
    static constexpr int kOnce = 1;
    // The intro music is not brought back once it has played past this point.
    static constexpr int kIntroResumeLimitMs = 21569;

    SuspendableTrack(std::string name, std::string asset, int startLoops = kOnce, int resumeLoops = kOnce);
    // The intro music: played once, and its pair dropped by a deactivation past
    // kIntroResumeLimitMs.
    static SuspendableTrack introMusic(std::string name, std::string asset);

    SuspendableTrack(const SuspendableTrack&) = delete;
    SuspendableTrack& operator=(const SuspendableTrack&) = delete;
    // Not movable either: a moved-from track would have no state to start.
    SuspendableTrack(SuspendableTrack&&) = delete;
    SuspendableTrack& operator=(SuspendableTrack&&) = delete;
    ~SuspendableTrack() = default;

    // Plays from 0 with the start loop count, forgets the old position and
    // registers the pair (deactivate first); a pair already registered stays one.
    void start(rt::Stage& stage);
    // Removes both handlers; the sound, if playing, plays on.
    void dropPair(rt::Stage& stage) const;
    // Stops the channel and forgets it; the pair, if any, stays.
    void stopAndDiscard(rt::Stage& stage);

    bool hasPair(const rt::Stage& stage) const;
    const std::string& name() const;
    const std::string& sound() const;  // X_sound
    rt::ChannelId channel() const;     // X_myChannel; kNoChannel when starting failed
    int pausePosition() const;         // pausePositionX, whole ms
    std::string deactivateHandler() const;  // handleDeactivateX
    std::string activateHandler() const;    // handleActivateX

    // A registered track as a tool or test sees it.
    struct Status {
        std::string name;
        // How many of the channels it has started still play: never more than one.
        int playing = 0;
    };
    // The stage's registered tracks, in registration order.
    static std::vector<Status> registered(rt::Stage& stage);

private:
    SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops, bool introRule);
    std::shared_ptr<detail::TrackState> state_;
};

}  // namespace book
