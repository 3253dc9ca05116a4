/*
 * Passes sound calls on to the platform backend, with unusable arguments corrected first and a
 * trace line for plays and stops. kNoChannel is answered here and never handed to the backend.
 */
#include "runtime/sound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/stage.h"

namespace rt {

void SoundLengths::add(std::string name, double lengthMs) {
    // The finite check has to come first: std::max(NaN, 0.0) would return NaN.
    lengths_.insert_or_assign(std::move(name), std::isfinite(lengthMs) ? std::max(lengthMs, 0.0) : 0.0);
}

// The pointer leads into the map node, so it survives later additions and shows a new length given
// to the same name.
const double* SoundLengths::find(std::string_view asset) const {
    const auto it = lengths_.find(asset);
    return it == lengths_.end() ? nullptr : &it->second;
}

double SoundLengths::lengthMs(std::string_view asset) const {
    const double* ms = find(asset);
    return ms ? *ms : 0;
}

ChannelId Sound::play(std::string_view asset, double startMs, int loops) {
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    loops = std::max(loops, 1);
    if (!backend_.hasAsset(asset)) {
        stage_.report("sound", "no sound asset '" + std::string(asset) + "'");
        return kNoChannel;
    }
    const ChannelId ch = backend_.play(asset, startMs, loops);
    // Traced after the backend has answered, so the line can carry the channel, or ch=none when
    // the sound could not play.
    stage_.trace("sound play", std::string(asset) + " from=" + formatNumber(startMs) +
                                   " loops=" + std::to_string(loops) + " ch=" +
                                   (ch == kNoChannel ? std::string("none") : std::to_string(ch)));
    return ch;
}

double Sound::position(ChannelId ch) const { return ch == kNoChannel ? 0 : backend_.positionMs(ch); }

bool Sound::isPlaying(ChannelId ch) const { return ch != kNoChannel && backend_.isPlaying(ch); }

void Sound::stop(ChannelId ch) {
    if (ch == kNoChannel) return;
    stage_.trace("sound stop", "ch=" + std::to_string(ch));
    backend_.stop(ch);
}

void Sound::stopAll() {
    stage_.trace("sound stopall", "");
    backend_.stopAll();
}

}  // namespace rt
