#pragma once
// Decoded sound: float samples while it is converted, then 16-bit samples at the
// device's rate for the mixer to hold (half the memory of float).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

struct Pcm {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved, frames() * channels values

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double lengthMs() const { return rate > 0 ? double(frames()) * 1000.0 / rate : 0; }
};

// What the mixer plays: sample s stands for s / kPcm16Scale, the scale libsndfile
// reads 16-bit files with, so a file already at the device's rate comes through
// bit for bit.
struct Pcm16 {
    int rate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;  // interleaved, frames() * channels values

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double lengthMs() const { return rate > 0 ? double(frames()) * 1000.0 / rate : 0; }
};

inline constexpr float kPcm16Scale = 32768.0f;

// One float sample to the nearest 16-bit one, clamped to [-32768, 32767] (so 1.0
// becomes 32767); NaN becomes silence.
std::int16_t quantize16(float sample);
Pcm16 quantize16(const Pcm& in);

// Same sound with `channels` channels: mono is copied to every channel, more
// channels than wanted are averaged into each wanted one.
Pcm remixChannels(const Pcm& in, int channels);

// Reads any file libsndfile knows, at its own rate, with `channels` channels; a
// mono file stays mono (the mixer spreads it) unless `keepMono` is false.
// Nothing (with `error` set) for a missing, unreadable or implausibly long file.
std::optional<Pcm> readSoundFile(const std::filesystem::path& file, int channels, std::string* error = nullptr,
                                 bool keepMono = true);

// The same, converted to `rate` (platform/sdl/resampler.h) and then to 16 bits.
std::optional<Pcm16> decodeSoundFile(const std::filesystem::path& file, int rate, int channels,
                                     std::string* error = nullptr, bool keepMono = true);

}  // namespace sdl
