#pragma once
// Encoding through libsndfile into memory, and writing only what changed.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/dsp.h"

namespace soundgen {

// Mono 16-bit PCM WAV bytes of `samples` (in [-1, 1]); throws on failure.
std::vector<char> encodeWav(const Buffer& samples, int sampleRate);

// Writes `bytes` to `path` unless the file already holds exactly them, so that
// unchanged sounds keep their time stamps. Returns true when it wrote.
bool writeIfChanged(const std::filesystem::path& path, const std::vector<char>& bytes);

}  // namespace soundgen
