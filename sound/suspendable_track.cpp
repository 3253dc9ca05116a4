#include "sound/suspendable_track.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "runtime/stage.h"

namespace book {

namespace detail {

// Everything the handler pair touches: it must stay valid after the owning clip
// (and the member that created it) is gone.
struct TrackState {
    std::string name;
    std::string asset;
    int startLoops = SuspendableTrack::kOnce;
    int resumeLoops = SuspendableTrack::kOnce;
    bool introRule = false;
    Carry carryOnStart = Carry::none;  // the constructor's choice

    rt::ChannelId channel = rt::kNoChannel;
    int pausePosition = 0;
    // Started while the app was inactive: nothing played yet; the activation
    // starts it.
    bool waiting = false;
    bool paused = false;  // stopped by a deactivation, to be resumed
    // Its owner let go of its channel (a clip that left): nothing to bring back,
    // whatever a deactivation before that remembered.
    bool discarded = false;
    std::string scene;
    Carry carry = Carry::none;  // for the scene it belongs to now
    // Every channel this track started that may still play; only the newest
    // ever does.
    std::vector<rt::ChannelId> played;
};

}  // namespace detail

namespace {

using detail::TrackState;

std::string deactivateName(std::string_view track) { return "handleDeactivate" + std::string(track); }
std::string activateName(std::string_view track) { return "handleActivate" + std::string(track); }

void drop(rt::Stage& stage, std::string_view track) {
    stage.removeListener(rt::EventType::deactivate, {}, deactivateName(track));
    stage.removeListener(rt::EventType::activate, {}, activateName(track));
}

// A channel's position as whole ms; the backend's number is trusted only as far
// as it fits.
int wholeMs(double ms) {
    if (!std::isfinite(ms) || ms <= 0) return 0;
    if (ms >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::floor(ms));
}

std::string_view sceneNow(rt::Stage& stage) { return stage.hasRoot() ? stage.root().currentScene() : ""; }

// Stops whatever the track still plays. Every play goes through here first, so
// a track is never heard on two channels.
void silence(rt::Stage& stage, TrackState& t) {
    for (const rt::ChannelId ch : t.played)
        if (stage.sound().isPlaying(ch)) stage.sound().stop(ch);
    t.played.clear();
}

void play(rt::Stage& stage, TrackState& t, int fromMs, int loops) {
    silence(stage, t);
    t.channel = stage.sound().play(t.asset, fromMs, loops);
    if (t.channel != rt::kNoChannel) t.played.push_back(t.channel);
}

// The pair's handlers as named types, so that the stage's registry of handlers
// also tells which track a registered pair belongs to.
struct Deactivate {
    rt::Stage* stage;
    std::shared_ptr<TrackState> track;

    void operator()(rt::Event&) const {
        TrackState& t = *track;
        // Nothing has played yet: nothing to remember or to stop.
        if (t.waiting) return;
        if (t.channel == rt::kNoChannel) {
            // Starting failed: there is nothing to bring back.
            drop(*stage, t.name);
            return;
        }
        t.pausePosition = wholeMs(stage->sound().position(t.channel));
        stage->sound().stopAll();
        stage->sound().stop(t.channel);
        t.paused = true;
        if (t.introRule && t.pausePosition > SuspendableTrack::kIntroResumeLimitMs) drop(*stage, t.name);
    }
};

struct Activate {
    rt::Stage* stage;
    std::shared_ptr<TrackState> track;

    void operator()(rt::Event&) const {
        TrackState& t = *track;
        // No deactivation came first (a platform may say "active" at launch,
        // or twice): the track plays on as it is.
        if (stage->sound().isPlaying(t.channel)) return;
        // Resumed, a track its owner let go of would be heard with no one to
        // stop it, beside the one a new owner starts.
        if (t.discarded) return;
        const int loops = t.waiting ? t.startLoops : t.resumeLoops;
        t.waiting = false;
        t.paused = false;
        play(*stage, t, t.pausePosition, loops);
    }
};

// The track of each registered pair, in registration order.
// Shared, so that a track stays whole while its pair is dropped.
std::vector<std::shared_ptr<TrackState>> registeredTracks(rt::Stage& stage) {
    std::vector<std::shared_ptr<TrackState>> found;
    for (const auto& e : stage.listeners().entries()) {
        if (e.type != rt::EventType::deactivate || e.removedSeq != 0 || e.owner.valid()) continue;
        if (const auto* d = e.fn->target<Deactivate>()) found.push_back(d->track);
    }
    return found;
}

}  // namespace

SuspendableTrack::SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops, Carry carry)
    : SuspendableTrack(std::move(name), std::move(asset), startLoops, resumeLoops, carry, false) {}

SuspendableTrack::SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops, Carry carry,
                                   bool introRule)
    : state_(std::make_shared<TrackState>()) {
    state_->name = std::move(name);
    state_->asset = std::move(asset);
    state_->startLoops = startLoops;
    state_->resumeLoops = resumeLoops;
    state_->carryOnStart = carry;
    state_->introRule = introRule;
}

SuspendableTrack SuspendableTrack::introMusic(std::string name, std::string asset) {
    return SuspendableTrack(std::move(name), std::move(asset), kOnce, kOnce, Carry::road, true);
}

void SuspendableTrack::start(rt::Stage& stage) { start(stage, state_->carryOnStart); }

void SuspendableTrack::start(rt::Stage& stage, Carry carry) {
    TrackState& s = *state_;
    // Another owner's track of this name (a clip made afresh) gives way.
    for (const auto& other : registeredTracks(stage)) {
        if (other == state_ || other->name != s.name) continue;
        silence(stage, *other);
        drop(stage, other->name);
    }
    s.pausePosition = 0;
    s.scene = std::string(sceneNow(stage));
    s.carry = carry;
    s.waiting = !stage.appActive();
    s.paused = false;
    s.discarded = false;
    if (s.waiting) {
        silence(stage, s);
        s.channel = rt::kNoChannel;
    } else {
        play(stage, s, 0, s.startLoops);
    }
    stage.addListener(rt::EventType::deactivate, {}, deactivateName(s.name), Deactivate{&stage, state_});
    stage.addListener(rt::EventType::activate, {}, activateName(s.name), Activate{&stage, state_});
}

void SuspendableTrack::dropPair(rt::Stage& stage) const { drop(stage, state_->name); }

void SuspendableTrack::stopAndDiscard(rt::Stage& stage) {
    stage.sound().stop(state_->channel);
    state_->channel = rt::kNoChannel;
    state_->waiting = false;
    state_->paused = false;
    state_->discarded = true;
}

bool SuspendableTrack::hasPair(const rt::Stage& stage) const {
    return stage.hasListener(rt::EventType::deactivate, {}, deactivateHandler());
}

const std::string& SuspendableTrack::name() const { return state_->name; }
const std::string& SuspendableTrack::sound() const { return state_->asset; }
rt::ChannelId SuspendableTrack::channel() const { return state_->channel; }
int SuspendableTrack::pausePosition() const { return state_->pausePosition; }
std::string SuspendableTrack::deactivateHandler() const { return deactivateName(state_->name); }
std::string SuspendableTrack::activateHandler() const { return activateName(state_->name); }
const std::string& SuspendableTrack::scene() const { return state_->scene; }

std::vector<SuspendableTrack::Status> SuspendableTrack::registered(rt::Stage& stage) {
    std::vector<Status> out;
    for (const auto& t : registeredTracks(stage)) {
        const auto playing = std::count_if(t->played.begin(), t->played.end(),
                                           [&](rt::ChannelId ch) { return stage.sound().isPlaying(ch); });
        const bool sounding = stage.sound().isPlaying(t->channel);
        out.push_back({t->name, t->scene, static_cast<int>(playing), t->asset,
                       sounding ? stage.sound().position(t->channel) : double(t->pausePosition), t->paused,
                       t->waiting});
    }
    return out;
}

void leaveScene(rt::Stage& stage, std::string_view left, std::string_view entered, SceneMove move) {
    for (const auto& track : registeredTracks(stage)) {
        TrackState& t = *track;
        if (t.scene != left) continue;
        const bool sounds = t.waiting || t.paused || stage.sound().isPlaying(t.channel);
        const bool carried = t.carry == Carry::nextScene || (t.carry == Carry::road && sounds);
        if (move == SceneMove::road && carried) {
            t.scene = std::string(entered);
            if (t.carry == Carry::nextScene) t.carry = Carry::none;
            continue;
        }
        drop(stage, t.name);
        if (move == SceneMove::offRoad) {
            silence(stage, t);
            t.waiting = false;
        }
    }
}

}  // namespace book
