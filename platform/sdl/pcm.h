#pragma once
// Decoded sound: interleaved float samples at one rate, ready for the mixer.
#include <cstddef>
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

// Same sound at `rate`, by linear interpolation: round(frames * rate / old rate) frames.
Pcm resampleLinear(const Pcm& in, int rate);

// Same sound with `channels` channels: mono is copied to every channel, more
// channels than wanted are averaged into each wanted one.
Pcm remixChannels(const Pcm& in, int channels);

// Reads any file libsndfile knows, converted to `rate` and `channels`; a mono
// file stays mono (the mixer spreads it) unless `keepMono` is false. Nothing
// (with `error` set) for a missing, unreadable or implausibly long file.
std::optional<Pcm> decodeSoundFile(const std::filesystem::path& file, int rate, int channels,
                                   std::string* error = nullptr, bool keepMono = true);

}  // namespace sdl
