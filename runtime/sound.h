#pragma once
// Sound: assets by name, played from a position in ms with a repetition count.
// The first pass starts at startMs, each further repetition plays the whole
// sound. A channel reports its position in ms within the sound.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rt {

using ChannelId = std::uint32_t;  // 0: no channel
constexpr ChannelId kNoChannel = 0;

// What a platform provides (the virtual mixer headless, the audio device in the player).
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual bool hasAsset(std::string_view asset) const = 0;
    virtual double lengthMs(std::string_view asset) const = 0;
    // kNoChannel when the sound cannot play (no free channel, undecodable asset).
    virtual ChannelId play(std::string_view asset, double startMs, int loops) = 0;
    virtual double positionMs(ChannelId ch) const = 0;  // stays where it ended or stopped
    virtual bool isPlaying(ChannelId ch) const = 0;
    virtual void stop(ChannelId ch) = 0;
    virtual void stopAll() = 0;
};

// The lengths of sounds by name, for the backends that know their sounds from
// a list (the catalogue) rather than from decoded files: the virtual mixer
// and the browser's.
class SoundLengths {
public:
    // A length that is not finite or below 0 counts as 0; a name given again takes the new length.
    void add(std::string name, double lengthMs);
    const double* find(std::string_view asset) const;  // null: no such sound
    bool has(std::string_view asset) const { return find(asset) != nullptr; }
    double lengthMs(std::string_view asset) const;  // 0 for none

private:
    std::map<std::string, double, std::less<>> lengths_;
};

class Stage;

// The book's view of sound: traces every call and reports unknown assets.
class Sound {
public:
    Sound(Stage& stage, SoundBackend& backend) : stage_(stage), backend_(backend) {}
    ChannelId play(std::string_view asset, double startMs = 0, int loops = 1);
    double position(ChannelId ch) const;
    bool isPlaying(ChannelId ch) const;
    void stop(ChannelId ch);
    void stopAll();
    bool hasAsset(std::string_view asset) const { return backend_.hasAsset(asset); }
    double lengthMs(std::string_view asset) const { return backend_.lengthMs(asset); }

private:
    Stage& stage_;
    SoundBackend& backend_;
};

}  // namespace rt
