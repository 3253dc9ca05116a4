/*
 * Works out from the clock alone which sounds are playing and where each has got to. play()
 * records a channel's length, start and passes, and later questions are computed from that record,
 * with no timer and no report from the output. Ended and stopped ids leave live_ only when
 * playingCount() next runs, as play() makes it do first.
 */
#include "platform/web/web_sound.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {
// Ended channels remembered for late questions; the oldest are forgotten past this.
constexpr std::size_t kRemembered = 4096;
}  // namespace

// A 1000 ms sound from 400 with 3 passes lasts 600 + 2 * 1000 = 2600 ms. A clock that steps back
// counts as 0 played.
double WebSound::Channel::played(double now) const {
    const double total = (lengthMs - startMs) + double(passes - 1) * lengthMs;
    const double ran = stoppedAfter >= 0 ? stoppedAfter : std::max(0.0, now - startedAt);
    return std::min(ran, total);
}

bool WebSound::Channel::ended(double now) const {
    return played(now) >= (lengthMs - startMs) + double(passes - 1) * lengthMs;
}

WebSound::WebSound(AudioOutput& output, std::function<double()> clockMs) : output_(output), clock_(std::move(clockMs)) {}

void WebSound::addAsset(std::string name, double lengthMs) { lengths_.add(std::move(name), lengthMs); }

bool WebSound::hasAsset(std::string_view asset) const { return lengths_.has(asset); }

double WebSound::lengthMs(std::string_view asset) const { return lengths_.lengthMs(asset); }

int WebSound::playingCount() const {
    const double now = clock_();
    // at() needs an entry for each live id, so play() must not evict a live channel.
    std::erase_if(live_, [&](rt::ChannelId id) {
        const Channel& c = channels_.at(id);
        return c.stoppedAfter >= 0 || c.ended(now);
    });
    return static_cast<int>(live_.size());
}

rt::ChannelId WebSound::play(std::string_view asset, double startMs, int loops) {
    const double* length = lengths_.find(asset);
    if (!length || playingCount() >= kChannels) return rt::kNoChannel;
    Channel c;
    c.lengthMs = *length;
    // NaN or infinity starts from 0; a start past the end becomes the length.
    c.startMs = std::clamp(std::isfinite(startMs) ? startMs : 0.0, 0.0, c.lengthMs);
    c.passes = std::max(loops, 1);
    c.startedAt = clock_();
    const rt::ChannelId id = next_++;
    // The oldest channels are over long since (the live ones were just counted).
    if (channels_.size() >= kRemembered)
        for (auto old = channels_.begin(); old != channels_.end(); ++old)
            if (std::find(live_.begin(), live_.end(), old->first) == live_.end()) {
                channels_.erase(old);
                break;
            }
    channels_.emplace(id, c);
    // A channel with nothing left to play still gets an id, but the output never hears of it.
    if (!c.ended(c.startedAt)) {
        live_.push_back(id);
        output_.start(id, asset, c.startMs, c.passes, c.startedAt);
    }
    return id;
}

const WebSound::Channel* WebSound::find(rt::ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? nullptr : &it->second;
}

double WebSound::positionMs(rt::ChannelId ch) const {
    const Channel* c = find(ch);
    if (!c || c->lengthMs <= 0) return 0;
    const double played = c->played(clock_());
    const double firstPass = c->lengthMs - c->startMs;
    if (played < firstPass) return c->startMs + played;
    // Tested before fmod, which would give 0 at the end. Earlier, 900 ms played of 1000 ms passes
    // begun at 400 is 900 - 600 = 300.
    if (c->ended(clock_())) return c->lengthMs;
    return std::fmod(played - firstPass, c->lengthMs);
}

bool WebSound::isPlaying(rt::ChannelId ch) const {
    const Channel* c = find(ch);
    return c && c->stoppedAfter < 0 && !c->ended(clock_());
}

void WebSound::stop(rt::ChannelId ch) {
    auto it = channels_.find(ch);
    // An ended channel is left alone, so its position stays at the length and the output gets no
    // stop.
    if (it == channels_.end() || !isPlaying(ch)) return;
    it->second.stoppedAfter = it->second.played(clock_());
    output_.stop(ch);
}

void WebSound::stopAll() {
    const std::vector<rt::ChannelId> live = live_;
    for (rt::ChannelId id : live) stop(id);
    live_.clear();
}

}  // namespace web
