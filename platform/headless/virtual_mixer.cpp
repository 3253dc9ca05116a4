#include "platform/headless/virtual_mixer.h"

#include <algorithm>
#include <cmath>

namespace headless {

void VirtualMixer::addAsset(std::string name, double lengthMs) {
    lengths_.insert_or_assign(std::move(name), std::isfinite(lengthMs) ? std::max(lengthMs, 0.0) : 0.0);
}

bool VirtualMixer::hasAsset(std::string_view asset) const { return lengths_.find(asset) != lengths_.end(); }

double VirtualMixer::lengthMs(std::string_view asset) const {
    auto it = lengths_.find(asset);
    return it == lengths_.end() ? 0 : it->second;
}

rt::ChannelId VirtualMixer::play(std::string_view asset, double startMs, int loops) {
    auto it = lengths_.find(asset);
    if (it == lengths_.end() || playingCount() >= kChannels) return rt::kNoChannel;
    Channel c;
    c.lengthMs = it->second;
    c.positionMs = std::clamp(std::isfinite(startMs) ? startMs : 0.0, 0.0, c.lengthMs);
    c.passesLeft = std::max(loops, 1);
    c.playing = c.positionMs < c.lengthMs || c.passesLeft > 1;
    if (c.positionMs >= c.lengthMs && c.passesLeft > 1) {
        c.positionMs = 0;
        --c.passesLeft;
    }
    const rt::ChannelId id = next_++;
    channels_.emplace(id, c);
    if (c.playing) playing_.push_back(id);
    return id;
}

void VirtualMixer::advance(double seconds) {
    const double ms = seconds * 1000.0;
    for (const rt::ChannelId id : playing_) {
        Channel& c = channels_.at(id);
        if (c.lengthMs <= 0) {
            c.playing = false;
            continue;
        }
        double left = ms;
        while (left > 0 && c.playing) {
            const double room = c.lengthMs - c.positionMs;
            if (left < room) {
                c.positionMs += left;
                left = 0;
            } else if (c.passesLeft > 1) {
                left -= room;
                c.positionMs = 0;
                --c.passesLeft;
                // Many passes within one step only happen for tiny sounds; skip whole ones.
                if (left >= c.lengthMs) {
                    const double whole = std::floor(left / c.lengthMs);
                    const double skip = std::min(whole, double(c.passesLeft - 1));
                    c.passesLeft -= static_cast<int>(skip);
                    left -= skip * c.lengthMs;
                }
            } else {
                c.positionMs = c.lengthMs;
                c.playing = false;
            }
        }
    }
    std::erase_if(playing_, [&](rt::ChannelId id) { return !channels_.at(id).playing; });
}

double VirtualMixer::positionMs(rt::ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? 0 : it->second.positionMs;
}

bool VirtualMixer::isPlaying(rt::ChannelId ch) const {
    auto it = channels_.find(ch);
    return it != channels_.end() && it->second.playing;
}

void VirtualMixer::stop(rt::ChannelId ch) {
    auto it = channels_.find(ch);
    if (it == channels_.end() || !it->second.playing) return;
    it->second.playing = false;
    std::erase(playing_, ch);
}

void VirtualMixer::stopAll() {
    for (const rt::ChannelId id : playing_) channels_.at(id).playing = false;
    playing_.clear();
}

}  // namespace headless
