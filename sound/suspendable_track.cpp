#include "sound/suspendable_track.h"

#include <climits>
#include <cmath>
#include <utility>

#include "runtime/stage.h"

namespace book {

// Everything the handler pair touches: it must stay valid after the owning clip
// (and the member that created it) is gone.
struct SuspendableTrack::State {
    std::string name;
    std::string asset;
    int startLoops = kOnce;
    int resumeLoops = kOnce;
    bool introRule = false;
    rt::ChannelId channel = rt::kNoChannel;
    int pausePosition = 0;
};

namespace {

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

}  // namespace

SuspendableTrack::SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops)
    : SuspendableTrack(std::move(name), std::move(asset), startLoops, resumeLoops, false) {}

SuspendableTrack::SuspendableTrack(std::string name, std::string asset, int startLoops, int resumeLoops,
                                   bool introRule)
    : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
    state_->asset = std::move(asset);
    state_->startLoops = startLoops;
    state_->resumeLoops = resumeLoops;
    state_->introRule = introRule;
}

SuspendableTrack SuspendableTrack::introMusic(std::string name, std::string asset) {
    return SuspendableTrack(std::move(name), std::move(asset), kOnce, kOnce, true);
}

void SuspendableTrack::start(rt::Stage& stage) {
    State& s = *state_;
    s.channel = stage.sound().play(s.asset, 0, s.startLoops);
    s.pausePosition = 0;

    rt::Stage* st = &stage;
    std::shared_ptr<State> shared = state_;
    stage.addListener(rt::EventType::deactivate, {}, deactivateName(s.name), [st, shared](rt::Event&) {
        State& t = *shared;
        if (t.channel == rt::kNoChannel) {
            // Starting failed: there is nothing to bring back.
            drop(*st, t.name);
            return;
        }
        t.pausePosition = wholeMs(st->sound().position(t.channel));
        st->sound().stopAll();
        st->sound().stop(t.channel);
        if (t.introRule && t.pausePosition > kIntroResumeLimitMs) drop(*st, t.name);
    });
    stage.addListener(rt::EventType::activate, {}, activateName(s.name), [st, shared](rt::Event&) {
        State& t = *shared;
        t.channel = st->sound().play(t.asset, t.pausePosition, t.resumeLoops);
    });
}

void SuspendableTrack::dropPair(rt::Stage& stage) const { drop(stage, state_->name); }

void SuspendableTrack::stopAndDiscard(rt::Stage& stage) {
    stage.sound().stop(state_->channel);
    state_->channel = rt::kNoChannel;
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

}  // namespace book
