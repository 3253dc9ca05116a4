/*
 * Turns a sound file into 16-bit samples ready to play. The file is decoded to float, fitted to
 * the wanted channel count, resampled if its rate differs, and quantized last, so that averaging
 * and resampling work on unrounded values. Failures while reading come back as an empty optional,
 * with the reason in error if the caller passed one.
 */
#include "platform/sdl/pcm.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/sdl/resampler.h"

namespace sdl {

namespace {
// Twenty minutes at 96 kHz: far beyond any track of the book, small enough to hold.
constexpr sf_count_t kMaxFrames = sf_count_t(96000) * 60 * 20;
constexpr int kMaxFileChannels = 16;

// Lets unique_ptr close the file on every early return.
struct CloseSndfile {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
}  // namespace

std::int16_t quantize16(float sample) {
    // Tested first because clamp lets NaN through and lround has no defined result for it.
    if (std::isnan(sample)) return 0;
    const float scaled = std::clamp(sample * kPcm16Scale, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(std::lround(scaled));
}

Pcm16 quantize16(const Pcm& in) {
    Pcm16 out;
    out.rate = in.rate;
    out.channels = in.channels;
    out.samples.resize(in.samples.size());
    std::transform(in.samples.begin(), in.samples.end(), out.samples.begin(),
                   [](float s) { return quantize16(s); });
    return out;
}

Pcm remixChannels(const Pcm& in, int channels) {
    if (channels <= 0 || channels == in.channels || in.channels <= 0) return in;
    const std::size_t n = in.frames();
    const std::size_t src = std::size_t(in.channels), dst = std::size_t(channels);
    Pcm out;
    out.rate = in.rate;
    out.channels = channels;
    out.samples.assign(n * dst, 0.0f);
    // When folding down, source channel c feeds wanted channel c % dst.
    std::vector<float> share(dst, 0.0f);
    // Folding 3 channels into 2 sends channels 0 and 2 to the first and channel 1 to the second,
    // so share is {2, 1}. With more source channels than wanted no share is 0, which makes the
    // division below valid.
    for (std::size_t c = 0; c < src; ++c) share[c % dst] += 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float* f = &in.samples[i * src];
        float* o = &out.samples[i * dst];
        if (src == 1) {
            std::fill(o, o + dst, f[0]);
        } else if (src > dst) {
            for (std::size_t c = 0; c < src; ++c) o[c % dst] += f[c];
            for (std::size_t c = 0; c < dst; ++c) o[c] /= share[c];
        } else {
            // Fewer source channels than wanted (but more than one): repeat them in turn.
            for (std::size_t c = 0; c < dst; ++c) o[c] = f[c % src];
        }
    }
    return out;
}

std::optional<Pcm> readSoundFile(const std::filesystem::path& file, int channels, std::string* error, bool keepMono) {
    auto fail = [&](std::string why) -> std::optional<Pcm> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CloseSndfile> f(sf_open(file.c_str(), SFM_READ, &info));
    // There is no handle after a failed open; a null one asks libsndfile for the error of that
    // open.
    if (!f) return fail(sf_strerror(nullptr));
    if (info.channels <= 0 || info.channels > kMaxFileChannels || info.samplerate <= 0)
        return fail("unsupported channel count or rate");
    // Checked before the frame count sizes the buffer, which caps it at 115,200,000 frames.
    if (info.frames < 0 || info.frames > kMaxFrames) return fail("too long");
    Pcm pcm;
    pcm.rate = info.samplerate;
    pcm.channels = info.channels;
    pcm.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_float(f.get(), pcm.samples.data(), info.frames);
    if (got < 0) return fail(sf_strerror(f.get()));
    // Decoding may yield fewer frames than announced; without the trim the rest would count as
    // silence.
    pcm.samples.resize(std::size_t(got) * std::size_t(info.channels));
    f.reset();
    // A channel count of 0 or less keeps the file's own.
    const int wanted = keepMono && pcm.channels == 1 ? 1 : channels;
    if (wanted > 0 && wanted != pcm.channels) pcm = remixChannels(pcm, wanted);
    return pcm;
}

// Each step only when it changes something, so no more than two float copies
// of the sound are ever held at once.
std::optional<Pcm16> decodeSoundFile(const std::filesystem::path& file, int rate, int channels, std::string* error,
                                     bool keepMono) {
    std::optional<Pcm> pcm = readSoundFile(file, channels, error, keepMono);
    if (!pcm) return std::nullopt;
    if (rate > 0 && rate != pcm->rate) *pcm = resample(std::move(*pcm), rate);
    return quantize16(*pcm);
}

}  // namespace sdl
