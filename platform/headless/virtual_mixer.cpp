/*
 * Tracks sound positions by counting ticks. play records a channel in channels_ and, if anything
 * is left to play, in playing_; tick advances those in playing_, then drops the ended ones.
 * Positions are computed on request.
 */
#include "platform/headless/virtual_mixer.h"

#include <algorithm>
#include <cmath>

namespace headless {

// The first pass runs from startMs to the sound's end, each further one the
// whole sound; a channel that ended stays at the sound's length.
double VirtualMixer::Channel::positionMs() const {
    if (lengthMs <= 0) return 0;
    const double at = startMs + played.ms();
    if (at < lengthMs) return at;
    if (ended()) return lengthMs;
    // Length 1000, start 200 and 1900 ms played put at at 2100, so the result is 100.
    return std::fmod(at - lengthMs, lengthMs);
}

bool VirtualMixer::Channel::ended() const {
    // Two passes of 1000 ms from 200 end after 1800 ms played: 200 + 1800 - 1000 reaches 1000.
    return lengthMs <= 0 || startMs + played.ms() - lengthMs >= double(passes - 1) * lengthMs;
}

void VirtualMixer::addAsset(std::string name, double lengthMs) { lengths_.add(std::move(name), lengthMs); }

bool VirtualMixer::hasAsset(std::string_view asset) const { return lengths_.has(asset); }

double VirtualMixer::lengthMs(std::string_view asset) const { return lengths_.lengthMs(asset); }

rt::ChannelId VirtualMixer::play(std::string_view asset, double startMs, int loops) {
    const double* length = lengths_.find(asset);
    if (!length || playingCount() >= kChannels) return rt::kNoChannel;
    Channel c;
    c.lengthMs = *length;
    // clamp would let a NaN through, so a start that is not finite becomes 0.
    c.startMs = std::clamp(std::isfinite(startMs) ? startMs : 0.0, 0.0, c.lengthMs);
    c.passes = std::max(loops, 1);
    const rt::ChannelId id = next_++;
    // A start at the very end with one pass gets an id but never plays.
    const bool playing = !c.ended();
    channels_.emplace(id, c);
    if (playing) playing_.push_back(id);
    return id;
}

void VirtualMixer::tick(double rate) {
    for (const rt::ChannelId id : playing_) channels_.at(id).played.tick(rate);
    std::erase_if(playing_, [&](rt::ChannelId id) { return channels_.at(id).ended(); });
}

void VirtualMixer::advance(double seconds) { tick(rt::TickClock::rateOf(seconds)); }

double VirtualMixer::positionMs(rt::ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? 0 : it->second.positionMs();
}

bool VirtualMixer::isPlaying(rt::ChannelId ch) const {
    return std::find(playing_.begin(), playing_.end(), ch) != playing_.end();
}

// The entry in channels_ stays, so the position remains readable.
void VirtualMixer::stop(rt::ChannelId ch) { std::erase(playing_, ch); }

void VirtualMixer::stopAll() { playing_.clear(); }

}  // namespace headless
