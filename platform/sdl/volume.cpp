/*
 * Turns a master level, a level per kind of sound and a mute flag into mixing gains, and keeps
 * them in the local store. VolumeControl sends its starting gains to the device when built; after
 * that, each volume key changes its Volume, sends fresh gains and then saves.
 */
#include "platform/sdl/volume.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/audio.h"
#include "runtime/store.h"

namespace sdl {

namespace {

// Indexed by SoundKind's value, so the order must follow that enum. The words are also store keys:
// a renamed one no longer finds its saved level.
constexpr std::array<std::string_view, kSoundKinds> kKindNames = {"music", "ambient", "voice", "effect"};

float curve(int level) {
    const float v = float(std::clamp(level, 0, 100)) / 100;
    return v * v * v;
}

int storedLevel(rt::LocalStore& store, std::string_view key) {
    const auto v = store.get(kVolumeStore, key);
    // The range test must precede the cast, as converting a double too large for int is undefined.
    // A fraction such as 70.5 casts to 70, compares unequal and gives 100.
    return v && *v >= 0 && *v <= 100 && *v == double(int(*v)) ? int(*v) : 100;
}

}  // namespace

std::optional<SoundKind> soundKind(std::string_view word) {
    for (std::size_t i = 0; i < kSoundKinds; ++i)
        if (kKindNames[i] == word) return static_cast<SoundKind>(i);
    return std::nullopt;
}

std::string_view soundKindName(SoundKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

SoundGains Volume::gains() const {
    SoundGains g{};
    // Master 50 and kind 50 give 0.125 * 0.125, about 0.016. Muting leaves the levels untouched,
    // so unmuting restores them.
    for (std::size_t i = 0; i < kSoundKinds; ++i) g[i] = muted ? 0.0f : curve(master) * curve(kinds[i]);
    return g;
}

std::string Volume::describe() const {
    std::string s = muted ? "muted, volume " : "volume ";
    s += std::to_string(master) + "% (";
    for (std::size_t i = 0; i < kSoundKinds; ++i)
        s += (i ? ", " : "") + std::string(kKindNames[i]) + " " + std::to_string(kinds[i]) + "%";
    return s + ")";
}

Volume loadVolume(rt::LocalStore& store) {
    Volume v;
    v.master = storedLevel(store, "master");
    for (std::size_t i = 0; i < kSoundKinds; ++i) v.kinds[i] = storedLevel(store, kKindNames[i]);
    const auto muted = store.get(kVolumeStore, "muted");
    v.muted = muted && *muted == 1;
    return v;
}

std::string saveVolume(rt::LocalStore& store, const Volume& v) {
    store.set(kVolumeStore, "master", v.master);
    for (std::size_t i = 0; i < kSoundKinds; ++i) store.set(kVolumeStore, kKindNames[i], v.kinds[i]);
    store.set(kVolumeStore, "muted", v.muted ? 1 : 0);
    const rt::LocalStore::FlushResult r = store.flush(kVolumeStore);
    return r.ok ? std::string() : r.error;
}

VolumeKey volumeKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_m: return VolumeKey::mute;
        // + is the shifted = on many layouts; either counts.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return VolumeKey::up;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return VolumeKey::down;
        default: return VolumeKey::none;
    }
}

// Holds references to the device and the store, so both must outlive it.
VolumeControl::VolumeControl(AudioDevice& audio, rt::LocalStore& store, Volume start)
    : audio_(audio), store_(store), volume_(start) {
    audio_.setGains(volume_.gains());
}

bool VolumeControl::handleKey(SDL_Keycode key) {
    const VolumeKey k = volumeKey(key);
    if (k == VolumeKey::none) return false;
    if (k == VolumeKey::mute) {
        volume_.muted = !volume_.muted;
    } else {
        // Clamping loses the overshoot: 95 stepped up is 100, and stepped down again 90.
        volume_.master = std::clamp(volume_.master + (k == VolumeKey::up ? Volume::kStep : -Volume::kStep), 0, 100);
        volume_.muted = false;
    }
    audio_.setGains(volume_.gains());
    // A failed save is only reported; the new volume stays in force.
    if (const std::string error = saveVolume(store_, volume_); !error.empty())
        std::fprintf(stderr, "storybook: cannot keep the volume: %s\n", error.c_str());
    return true;
}

}  // namespace sdl
