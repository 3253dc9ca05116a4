#pragma once
// The mixing core of the audio device, free of any device: up to 32 voices summed
// into an interleaved float buffer, each with a sample-accurate position. Sounds
// are held as 16-bit samples (Pcm16) and widened to float as they are mixed.
//
// A channel's position is the number of its sound's frames already mixed, so
// position in ms = frames / rate * 1000. play(sound, startMs, loops) makes
// max(loops, 1) passes: the first from startMs, each further one the whole sound.
// A channel that ended stays at the sound's length; a stopped one where it stopped.
//
// Each channel belongs to a kind of sound (the catalogue's: music, ambient,
// voice, effect) and is mixed at that kind's gain (setGains). A change of gain
// glides over the next mix() call rather than jumping, so it never clicks; a
// gain of 0 mixes nothing but still moves the channels on, so turning the sound
// back up finds every channel where it would have been.
//
// Not thread-safe by itself: the owner serialises calls (the audio device does it
// with the device lock, which SDL also holds while its callback mixes).
// mix() and advance() never allocate or free, so they are safe on the audio thread;
// sounds are released only by play() and forget(), on the caller's thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/sdl/pcm.h"
#include "runtime/sound.h"

namespace sdl {

enum class SoundKind : std::uint8_t { music, ambient, voice, effect };
inline constexpr std::size_t kSoundKinds = 4;
using SoundGains = std::array<float, kSoundKinds>;

class Mixer {
public:
    static constexpr int kVoices = 32;

    Mixer(int rate, int channels);

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // kNoChannel when every voice is busy, or the sound is missing or of another
    // rate or channel count than the mixer's. A mono sound plays on every channel
    // (kept mono, it takes half the memory of its stereo copy).
    rt::ChannelId play(std::shared_ptr<const Pcm16> sound, double startMs, int loops,
                       SoundKind kind = SoundKind::effect);
    double positionMs(rt::ChannelId ch) const;  // 0 for a channel never seen
    bool isPlaying(rt::ChannelId ch) const;
    void stop(rt::ChannelId ch);
    void stopAll();
    int playingCount() const;

    // The gain of each kind from the next mix() on (1: as recorded; 0: silent).
    void setGains(const SoundGains& gains) { target_ = gains; }
    const SoundGains& gains() const { return target_; }

    // Writes `frames` frames of the mix (interleaved), clipped to [-1, 1].
    void mix(float* out, std::size_t frames);
    // Moves every playing channel on by `frames` without producing sound (no device).
    void advance(std::size_t frames);

private:
    struct Voice {
        rt::ChannelId id = rt::kNoChannel;
        std::shared_ptr<const Pcm16> sound;
        std::size_t pos = 0;  // frames into the sound
        int passesLeft = 0;   // including the current one
        bool playing = false;
        SoundKind kind = SoundKind::effect;
    };

    // Moves `v` on by up to `frames`, adding its samples to `out` when not null,
    // scaled by a gain going from `from` to `to` over the `frames`.
    void run(Voice& v, float* out, std::size_t frames, float from = 1, float to = 1);
    const Voice* voice(rt::ChannelId ch) const;
    double ms(std::size_t frames) const { return double(frames) * 1000.0 / rate_; }

    int rate_;
    int channels_;
    std::array<Voice, kVoices> voices_{};
    // Where channels whose voice was reused ended up, so late questions still get
    // an answer; the oldest are forgotten once there are many.
    std::map<rt::ChannelId, double> ended_;
    rt::ChannelId next_ = 1;
    SoundGains target_{1, 1, 1, 1};
    SoundGains applied_{1, 1, 1, 1};  // what the last mix() ended at
};

}  // namespace sdl
