#pragma once
// The desktop's volume as a family sets it: a level for each kind of sound the
// catalogue names (music, ambient, voices, effects), a master level over them,
// and mute. Levels are percentages, 0 to 100; a channel is mixed at its kind's
// level times the master's, each taken as (level / 100)^3, the curve desktop
// volume controls use, so that each step sounds about as big as the last.
// Muting makes every gain 0 and stops nothing (platform/sdl/mixer.h): channels
// play on, and unmuting finds each where it would have been.
//
// Keys: M mutes and unmutes; + and - (either row of the keyboard) step the
// master level by 10 and unmute. What they leave is kept in the local store
// "player_volume" (keys master, music, ambient, voice, effect, muted) and read
// at the next launch; a value missing or out of range there is the default
// (100, not muted). Levels given at launch (--volume, --mute) hold for that
// launch without being kept, until a key changes them.
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/mixer.h"

namespace rt {
class LocalStore;
}

namespace sdl {

class AudioDevice;

// The catalogue's word for a kind ("music", "ambient", "voice", "effect"); nothing for another.
std::optional<SoundKind> soundKind(std::string_view word);
std::string_view soundKindName(SoundKind kind);

struct Volume {
    static constexpr int kStep = 10;
    int master = 100;
    std::array<int, kSoundKinds> kinds{100, 100, 100, 100};
    bool muted = false;

    SoundGains gains() const;
    // "volume 80% (music 100%, ambient 50%, voice 100%, effect 100%)"; muted, it begins "muted,".
    std::string describe() const;
    bool operator==(const Volume&) const = default;
};

inline constexpr std::string_view kVolumeStore = "player_volume";
Volume loadVolume(rt::LocalStore& store);
// Writes the store at once; the store's error when it cannot, else empty.
std::string saveVolume(rt::LocalStore& store, const Volume& volume);

enum class VolumeKey : std::uint8_t { none, mute, up, down };
VolumeKey volumeKey(SDL_Keycode key);

// The volume of one running player: applies it to the audio device and keeps
// what the keys make of it.
class VolumeControl {
public:
    VolumeControl(AudioDevice& audio, rt::LocalStore& store, Volume start);

    // Handles a volume key; false for any other key.
    bool handleKey(SDL_Keycode key);
    const Volume& volume() const { return volume_; }
    // For the overlay (F1) and the window's title.
    std::string status() const { return volume_.describe(); }

private:
    AudioDevice& audio_;
    rt::LocalStore& store_;
    Volume volume_;
};

}  // namespace sdl
