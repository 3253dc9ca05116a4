#pragma once
// The player's sound backend: the Mixer on SDL's audio device.
//
// Sounds are files SOUNDS_DIR/NAME.wav, decoded by libsndfile on first use (or all
// at once by preloadAll, or a piece at a time by preloadNext), converted to the
// device's rate (platform/sdl/resampler.h) and channel count, and kept as 16-bit
// samples. A name that is not a plain file name, or a file that
// does not decode, is no asset (remembered, so it is not retried every call).
//
// The device runs with a buffer of about 10 ms. Its callback runs on SDL's audio
// thread; every call here takes the device lock (SDL holds it during the callback),
// so the mixer is never touched by two threads at once.
// Without a device (none present, or the driver refuses) the mixer is moved on by
// the real clock instead, silently, so positions and ends still come true.
// The book calls from one thread; only the callback runs on another.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/mixer.h"
#include "platform/sdl/resampler.h"
#include "runtime/sound.h"

namespace sdl {

struct AudioOptions {
    int rate = 44100;
    int bufferFrames = 512;  // about 11.6 ms at 44100
    bool openDevice = true;  // false: the silent clock-driven mixer only
};

class AudioDevice final : public rt::SoundBackend {
public:
    // Needs SDL's audio subsystem initialised (Session does it) unless !openDevice.
    explicit AudioDevice(std::filesystem::path soundsDir, AudioOptions options = {});
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool hasDevice() const { return device_ != 0; }
    const std::string& deviceError() const { return deviceError_; }
    int rate() const { return mixer_.rate(); }
    // Decodes every NAME.wav of the folder now, so that no first play waits for it.
    // Returns how many decoded.
    int preloadAll();
    // A piece of decoding for the player's idle time, so the first frame does not
    // wait for every sound: one more NAME.wav of the folder that no play has
    // needed yet is read, then converted to the device's rate a piece
    // (kFramesPerTurn) a turn; false once none is left. A play that needs the
    // sound under way finishes it.
    bool preloadNext();
    static constexpr std::size_t kFramesPerTurn = 16384;  // about a millisecond of work
    // The sounds preloadNext takes before the rest, in this order: those the
    // book plays in its first seconds, so none of them is decoded inside the
    // frame that plays it (a long piece of music would hold that frame for a
    // tenth of a second).
    void decodeFirst(std::vector<std::string> names);
    // Whole and ready to play, with no decoding left for a play to do.
    bool decoded(std::string_view asset) const;

    // Which kind each sound is (the catalogue says), for the volume of its kind;
    // a sound it does not name is an effect.
    void setSoundKinds(std::map<std::string, SoundKind, std::less<>> kinds) { kinds_ = std::move(kinds); }
    // The gains of the kinds (platform/sdl/volume.h), from the next buffer on.
    void setGains(const SoundGains& gains);
    // The files may have changed (an author's reload): what was decoded is
    // forgotten, to be read again when next played or between frames; what
    // plays now plays on from the samples it has.
    void reload();
    // Paused, every channel holds where it is (the device asks for no samples;
    // without one, the clock no longer moves the mixer on).
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    int playingCount() const;

    bool hasAsset(std::string_view asset) const override;
    double lengthMs(std::string_view asset) const override;
    rt::ChannelId play(std::string_view asset, double startMs, int loops) override;
    double positionMs(rt::ChannelId ch) const override;
    bool isPlaying(rt::ChannelId ch) const override;
    void stop(rt::ChannelId ch) override;
    void stopAll() override;

private:
    class Lock;
    static void callback(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const Pcm16> sound(std::string_view asset) const;
    std::optional<std::filesystem::path> fileOf(std::string_view asset) const;  // none: no such asset
    std::shared_ptr<const Pcm16> finishConverting() const;
    void catchUp() const;  // without a device: moves the mixer on to now

    std::filesystem::path dir_;
    SDL_AudioDeviceID device_ = 0;
    std::string deviceError_;
    mutable Mixer mixer_;
    mutable std::map<std::string, std::shared_ptr<const Pcm16>, std::less<>> cache_;  // null: not an asset
    std::map<std::string, SoundKind, std::less<>> kinds_;
    std::optional<std::vector<std::string>> unloaded_;  // listed on the first preloadNext, taken from the back
    std::vector<std::string> first_;                     // decodeFirst's names
    struct Converting {
        std::string name;
        std::unique_ptr<Resampler> conversion;
    };
    mutable std::optional<Converting> converting_;  // the sound preloadNext has under way
    mutable Uint64 clockAt_ = 0;
    mutable double clockFrames_ = 0;  // fraction of a frame carried over
    bool paused_ = false;
};

}  // namespace sdl
