#pragma once
// The headless mixer: no audio, but every channel keeps the position a device
// would report, from each asset's known length and the virtual clock. A
// channel counts the ticks it has played, so its position after 15 ticks at
// 30 per second is 500 ms exactly, however many times it was resumed.
#include <map>
#include <string>
#include <vector>

#include "runtime/sound.h"
#include "runtime/tick_clock.h"

namespace headless {

class VirtualMixer final : public rt::SoundBackend {
public:
    static constexpr int kChannels = 32;  // what a device mixes at once

    void addAsset(std::string name, double lengthMs);
    // Every playing channel moves on by one tick of 1/rate seconds.
    void tick(double rate);
    // The same for a tick of `seconds` (tests that step time themselves).
    void advance(double seconds);

    bool hasAsset(std::string_view asset) const override;
    double lengthMs(std::string_view asset) const override;
    rt::ChannelId play(std::string_view asset, double startMs, int loops) override;
    double positionMs(rt::ChannelId ch) const override;
    bool isPlaying(rt::ChannelId ch) const override;
    void stop(rt::ChannelId ch) override;
    void stopAll() override;
    int playingCount() const { return static_cast<int>(playing_.size()); }

private:
    struct Channel {
        double lengthMs = 0;
        double startMs = 0;  // where the first pass begins
        int passes = 1;
        rt::TickClock played;  // since the start; stands still once stopped or ended

        double positionMs() const;  // within the sound
        bool ended() const;
    };
    rt::SoundLengths lengths_;
    // Every channel ever played keeps its entry: a book may read where a sound
    // ended long after. Ids are never reused.
    std::map<rt::ChannelId, Channel> channels_;
    std::vector<rt::ChannelId> playing_;  // in the order they started
    rt::ChannelId next_ = 1;
};

}  // namespace headless
