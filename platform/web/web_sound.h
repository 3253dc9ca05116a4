#pragma once
// The browser's sound backend. The channels are kept here, on the page's
// clock, so the book's questions (is it playing, where is it) are answered at
// once and by the same rules as on the desktop; the sound itself is Web Audio's
// (site/audio.js), which is told of every start and stop.
//
// Up to 32 channels play at once. play(asset, startMs, loops) makes max(loops,
// 1) passes: the first from startMs, each further one the whole sound. A
// channel that ended stays at the sound's length, a stopped one where it
// stopped. Positions run on the clock whether or not the page may make sound
// yet (browsers keep audio locked until the first touch), so the story keeps
// its timing; the page starts what is still playing, where it has got to, once
// it may.
//
// Sounds are named by the page's list (sounds/index.json: name and length); an
// asset it does not list is no asset.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sound.h"

namespace web {

// What the page does with the sound (site/audio.js); tests record the calls.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `atMs` is the clock's time of the start, so a sound whose data comes
    // later can be started as far in as it should be by then.
    virtual void start(rt::ChannelId ch, std::string_view asset, double startMs, int passes, double atMs) = 0;
    virtual void stop(rt::ChannelId ch) = 0;
};

class WebSound final : public rt::SoundBackend {
public:
    static constexpr int kChannels = 32;

    // `clockMs` is the page's clock in ms (performance.now()).
    WebSound(AudioOutput& output, std::function<double()> clockMs);

    void addAsset(std::string name, double lengthMs);
    int playingCount() const;

    bool hasAsset(std::string_view asset) const override;
    double lengthMs(std::string_view asset) const override;
    rt::ChannelId play(std::string_view asset, double startMs, int loops) override;
    double positionMs(rt::ChannelId ch) const override;
    bool isPlaying(rt::ChannelId ch) const override;
    void stop(rt::ChannelId ch) override;
    void stopAll() override;

private:
    struct Channel {
        double lengthMs = 0;
        double startMs = 0;
        int passes = 1;
        double startedAt = 0;  // on the clock
        double stoppedAfter = -1;  // ms played when stopped; -1 while not stopped

        double played(double now) const;  // ms since the start, frozen once stopped or ended
        bool ended(double now) const;
    };
    const Channel* find(rt::ChannelId ch) const;

    AudioOutput& output_;
    std::function<double()> clock_;
    rt::SoundLengths lengths_;
    // Every channel keeps its entry, so where a sound ended can be asked long after.
    std::map<rt::ChannelId, Channel> channels_;
    mutable std::vector<rt::ChannelId> live_;  // started and not stopped; some may have ended
    rt::ChannelId next_ = 1;
};

}  // namespace web
