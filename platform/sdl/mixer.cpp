/*
 * Sums a fixed pool of voices into one float buffer while tracking how far each has got. A new
 * sound takes over an idle voice under a fresh id, and the old id's final position moves to
 * ended_, where positionMs() looks once no voice carries that id. Both mix() and advance() move
 * voices through run(), which is the only place that wraps a pass or ends a sound by itself.
 * Stopping merely clears playing, so the position stays readable.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
constexpr std::size_t kEndedKept = 256;
// A power of two, so widening a sample is exact.
constexpr float kUnit = 1.0f / kPcm16Scale;
}

Mixer::Mixer(int rate, int channels) : rate_(rate > 0 ? rate : 44100), channels_(channels > 0 ? channels : 2) {}

rt::ChannelId Mixer::play(std::shared_ptr<const Pcm16> sound, double startMs, int loops, SoundKind kind) {
    if (!sound || sound->rate != rate_ || (sound->channels != channels_ && sound->channels != 1)) return rt::kNoChannel;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; });
    if (free == voices_.end()) return rt::kNoChannel;
    // Overwriting the voice loses its id, so its position is saved first. Ids are handed out in
    // rising order, so until the counter wraps the map's first entry is the oldest.
    if (free->id != rt::kNoChannel) {
        ended_[free->id] = ms(free->pos);
        while (ended_.size() > kEndedKept) ended_.erase(ended_.begin());
    }
    const std::size_t length = sound->frames();
    // NaN, infinite and negative starts all become 0. At 44100 Hz, 500 ms gives frame 22050.
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    const double startFrame = std::round(startMs * rate_ / 1000.0);
    Voice v;
    v.id = next_++;
    if (next_ == rt::kNoChannel) ++next_;
    v.sound = std::move(sound);
    // Compared as doubles before the cast, because converting a double too large for size_t is
    // undefined.
    v.pos = startFrame >= double(length) ? length : static_cast<std::size_t>(startFrame);
    v.passesLeft = std::max(loops, 1);
    v.kind = kind;
    // Starting at the very end leaves nothing of the first pass to hear.
    if (v.pos >= length && v.passesLeft > 1) {
        v.pos = 0;
        --v.passesLeft;
    }
    // An empty sound still gets an id, but its voice is idle from the start.
    v.playing = v.pos < length;
    *free = std::move(v);
    return free->id;
}

const Mixer::Voice* Mixer::voice(rt::ChannelId ch) const {
    // Unused voices carry kNoChannel themselves, so without this check it would match one of them.
    if (ch == rt::kNoChannel) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == ch) return &v;
    return nullptr;
}

double Mixer::positionMs(rt::ChannelId ch) const {
    if (const Voice* v = voice(ch)) return ms(v->pos);
    auto it = ended_.find(ch);
    return it == ended_.end() ? 0 : it->second;
}

bool Mixer::isPlaying(rt::ChannelId ch) const {
    const Voice* v = voice(ch);
    return v && v->playing;
}

void Mixer::stop(rt::ChannelId ch) {
    for (Voice& v : voices_)
        if (v.id == ch && ch != rt::kNoChannel) v.playing = false;
}

void Mixer::stopAll() {
    for (Voice& v : voices_) v.playing = false;
}

int Mixer::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::run(Voice& v, float* out, std::size_t frames, float from, float to) {
    const std::size_t length = v.sound->frames();
    const std::size_t ch = std::size_t(channels_);
    // The gain of frame f of this call is from + f * slope.
    const float slope = frames > 0 ? (to - from) / float(frames) : 0.0f;
    std::size_t done = 0;
    while (done < frames && v.playing) {
        // A playing voice has pos < length, so n is at least 1 and the loop moves on. With 10
        // frames, pos 8 and two passes left, a request for 5 runs 2 frames, wraps, then runs 3.
        const std::size_t n = std::min(frames - done, length - v.pos);
        if (out && v.sound->channels == 1) {
            const std::int16_t* src = v.sound->samples.data() + v.pos;
            float* dst = out + done * ch;
            for (std::size_t f = 0; f < n; ++f) {
                const float s = float(src[f]) * kUnit * (from + float(done + f) * slope);
                for (std::size_t c = 0; c < ch; ++c) dst[f * ch + c] += s;
            }
        } else if (out && slope == 0) {
            // At a steady gain frames need not be told apart, so one flat loop covers all
            // channels.
            const std::int16_t* src = v.sound->samples.data() + v.pos * ch;
            float* dst = out + done * ch;
            const float unit = kUnit * from;
            for (std::size_t i = 0; i < n * ch; ++i) dst[i] += float(src[i]) * unit;
        } else if (out) {
            const std::int16_t* src = v.sound->samples.data() + v.pos * ch;
            float* dst = out + done * ch;
            for (std::size_t f = 0; f < n; ++f) {
                // Counting from done keeps the glide continuous across a wrap. From 0 to 1 over 4
                // frames gives 0, 0.25, 0.5, 0.75; the next call starts at 1.
                const float g = kUnit * (from + float(done + f) * slope);
                for (std::size_t c = 0; c < ch; ++c) dst[f * ch + c] += float(src[f * ch + c]) * g;
            }
        }
        v.pos += n;
        done += n;
        if (v.pos < length) continue;
        if (v.passesLeft > 1) {
            v.pos = 0;
            --v.passesLeft;
            // Silent catch-up over a long gap: skip whole passes of a short sound at once.
            if (!out && length > 0) {
                // With 100 frames, 20 passes and 1050 frames to skip, the first pass leaves 950,
                // so 9 more go at once and the voice ends at frame 50 with 10 passes left. The
                // last pass is never skipped, so the loop itself ends the sound.
                const std::size_t whole = (frames - done) / length;
                const std::size_t skip = std::min<std::size_t>(whole, std::size_t(v.passesLeft - 1));
                v.passesLeft -= static_cast<int>(skip);
                done += skip * length;
            }
        } else {
            v.playing = false;
        }
    }
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * std::size_t(channels_), 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const auto k = static_cast<std::size_t>(v.kind);
        // Silent all through: only the position moves.
        const bool silent = applied_[k] == 0 && target_[k] == 0;
        run(v, silent ? nullptr : out, frames, applied_[k], target_[k]);
    }
    // Only after the loop, so that voices of one kind all glide from the same gain.
    applied_ = target_;
    // Clipped once everything is summed, since a later voice may bring a loud sum back into range.
    for (std::size_t i = 0; i < frames * std::size_t(channels_); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Leaves applied_ alone, so a pending gain change still glides in the next mix().
void Mixer::advance(std::size_t frames) {
    for (Voice& v : voices_)
        if (v.playing) run(v, nullptr, frames);
}

}  // namespace sdl
