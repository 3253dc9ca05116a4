/*
 * Plays WAV files from one folder by name, through a mixer moved on either by SDL's audio callback
 * or by the real clock. sound() leads from a name to samples: it looks in cache_, then at the
 * conversion under way, then decodes the file, and it caches a failure as null. preloadNext fills
 * the same cache in small turns. Calls that read or change playback take Lock and, setGains apart,
 * run catchUp before they touch the mixer, so that without a device it stands at the present
 * moment first.
 */
#include "platform/sdl/audio.h"

#include <cstdio>
#include <system_error>
#include <utility>

namespace sdl {

namespace {
// Asset names become file names: nothing that could leave the folder.
bool plainName(std::string_view name) {
    // Refusing a leading dot also rules out "..", and a NUL would end the file name early for the
    // operating system.
    if (name.empty() || name.front() == '.') return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

// Holds SDL's device lock for a scope, which keeps the callback out of the mixer meanwhile. With
// device id 0 it does nothing, so callers need not ask whether there is a device.
class AudioDevice::Lock {
public:
    explicit Lock(SDL_AudioDeviceID d) : d_(d) {
        if (d_) SDL_LockAudioDevice(d_);
    }
    ~Lock() {
        if (d_) SDL_UnlockAudioDevice(d_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID d_;
};

AudioDevice::AudioDevice(std::filesystem::path soundsDir, AudioOptions options)
    : dir_(std::move(soundsDir)), mixer_(options.rate, 2) {
    if (options.openDevice) {
        SDL_AudioSpec want{}, have{};
        want.freq = options.rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(options.bufferFrames);
        want.callback = &AudioDevice::callback;
        want.userdata = this;
        // The device opens paused, so the callback cannot run before the mixer
        // has the rate the device settled on.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        // Frequency is the one thing SDL may change, so have.freq can differ from the rate asked
        // for. Sounds are converted to mixer_.rate(), so this must be settled before the first one
        // is decoded.
        if (device_ != 0) mixer_ = Mixer(have.freq, have.channels);
        else deviceError_ = SDL_GetError();
    }
    // Left at 0, clockAt_ would make the first catchUp move the mixer on by the counter's whole
    // value.
    clockAt_ = SDL_GetPerformanceCounter();
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<AudioDevice*>(self);
    // A frame is one float per channel: 4096 bytes in stereo are 4096 / (4 * 2) = 512 frames.
    const std::size_t frames = std::size_t(bytes) / (sizeof(float) * std::size_t(me->mixer_.channels()));
    me->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

// Turns elapsed time into whole frames and carries the fraction over, so that frequent calls lose
// nothing. At 44100 Hz, 0.5 ms is 22.05 frames: the mixer advances by 22 and 0.05 stays in
// clockFrames_.
void AudioDevice::catchUp() const {
    if (device_ || paused_) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    clockFrames_ += double(now - clockAt_) * mixer_.rate() / double(SDL_GetPerformanceFrequency());
    clockAt_ = now;
    const auto whole = static_cast<std::size_t>(clockFrames_);
    clockFrames_ -= double(whole);
    if (whole) mixer_.advance(whole);
}

std::optional<std::filesystem::path> AudioDevice::fileOf(std::string_view asset) const {
    if (!plainName(asset)) return std::nullopt;
    auto file = dir_ / (std::string(asset) + ".wav");
    std::error_code ec;
    // The error_code form makes a failed lookup count as no such file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::shared_ptr<const Pcm16> AudioDevice::sound(std::string_view asset) const {
    if (auto it = cache_.find(asset); it != cache_.end()) return it->second;
    if (converting_ && converting_->name == asset) return finishConverting();
    std::shared_ptr<const Pcm16> pcm;
    if (const auto file = fileOf(asset)) {
        std::string error;
        if (auto decoded = decodeSoundFile(*file, mixer_.rate(), mixer_.channels(), &error))
            pcm = std::make_shared<const Pcm16>(std::move(*decoded));
        else
            std::fprintf(stderr, "storybook: sound %s\n", error.c_str());
    }
    cache_.emplace(std::string(asset), pcm);
    return pcm;
}

// Runs what is left of the conversion in one go, so a play that needs the sound early waits that
// long. The name serves as cache key before reset() destroys it.
std::shared_ptr<const Pcm16> AudioDevice::finishConverting() const {
    auto pcm = std::make_shared<const Pcm16>(quantize16(converting_->conversion->finish()));
    cache_.insert_or_assign(converting_->name, pcm);
    converting_.reset();
    return pcm;
}

int AudioDevice::preloadAll() {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (entry.path().extension() != ".wav") continue;
        if (sound(entry.path().stem().string())) ++n;
    }
    return n;
}

bool AudioDevice::preloadNext() {
    // A conversion under way takes the turn before any new file is read. The result is true even
    // if this step was the last; the next call finds out whether names are left.
    if (converting_) {
        if (converting_->conversion->step(kFramesPerTurn)) finishConverting();
        return true;
    }
    if (!unloaded_) {
        unloaded_.emplace();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
            if (entry.path().extension() == ".wav") unloaded_->push_back(entry.path().stem().string());
        // The folder's own order, then the first names at the back, in reverse,
        // so that they come out first and in order (a name twice is skipped as
        // already decoded).
        for (auto n = first_.rbegin(); n != first_.rend(); ++n) unloaded_->push_back(*n);
    }
    while (!unloaded_->empty()) {
        const std::string name = std::move(unloaded_->back());
        unloaded_->pop_back();
        // Names already cached, null ones included, cost no turn.
        if (cache_.contains(name)) continue;
        // Reading is quick; the conversion to the device's rate goes on over
        // the next turns.
        std::string error;
        std::optional<Pcm> pcm;
        if (const auto file = fileOf(name)) pcm = readSoundFile(*file, mixer_.channels(), &error);
        if (!pcm) {
            // error stays empty when fileOf finds no file, so such a name from decodeFirst is
            // cached as no asset without a message.
            if (!error.empty()) std::fprintf(stderr, "storybook: sound %s\n", error.c_str());
            cache_.emplace(name, nullptr);
        } else if (pcm->rate == mixer_.rate()) {
            cache_.emplace(name, std::make_shared<const Pcm16>(quantize16(*pcm)));
        } else {
            converting_.emplace(Converting{name, std::make_unique<Resampler>(std::move(*pcm), mixer_.rate())});
        }
        return converting_.has_value() || !unloaded_->empty();
    }
    return false;
}

void AudioDevice::decodeFirst(std::vector<std::string> names) {
    first_ = std::move(names);
    unloaded_.reset();  // listed again, these first; what is decoded is skipped
}

bool AudioDevice::decoded(std::string_view asset) const {
    const auto it = cache_.find(asset);
    return it != cache_.end() && it->second;  // a sound under way is cached once converted
}

// first_ is kept, so the next listing puts those names first again.
void AudioDevice::reload() {
    cache_.clear();
    converting_.reset();
    unloaded_.reset();
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    {
        Lock lock(device_);
        // Time up to the switch counts under the old state, then the clock restarts. Pausing at
        // 1000 ms and going on at 5000 ms adds nothing for the time between: catchUp returns at
        // once while paused_ is still true, and clockAt_ then becomes now.
        catchUp();
        paused_ = paused;
        clockAt_ = SDL_GetPerformanceCounter();
    }
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int AudioDevice::playingCount() const {
    Lock lock(device_);
    catchUp();
    return mixer_.playingCount();
}

bool AudioDevice::hasAsset(std::string_view asset) const { return sound(asset) != nullptr; }

double AudioDevice::lengthMs(std::string_view asset) const {
    const auto s = sound(asset);
    return s ? s->lengthMs() : 0;
}

rt::ChannelId AudioDevice::play(std::string_view asset, double startMs, int loops) {
    // Any decoding happens before the lock is taken, so a slow file does not hold up the audio
    // thread.
    auto s = sound(asset);
    if (!s) return rt::kNoChannel;
    const auto kind = kinds_.find(asset);
    Lock lock(device_);
    // Without this, the next catchUp would move the new channel on by time that passed before it
    // started.
    catchUp();
    return mixer_.play(std::move(s), startMs, loops, kind == kinds_.end() ? SoundKind::effect : kind->second);
}

void AudioDevice::setGains(const SoundGains& gains) {
    Lock lock(device_);
    mixer_.setGains(gains);
}

double AudioDevice::positionMs(rt::ChannelId ch) const {
    Lock lock(device_);
    catchUp();
    return mixer_.positionMs(ch);
}

bool AudioDevice::isPlaying(rt::ChannelId ch) const {
    Lock lock(device_);
    catchUp();
    return mixer_.isPlaying(ch);
}

void AudioDevice::stop(rt::ChannelId ch) {
    Lock lock(device_);
    catchUp();
    mixer_.stop(ch);
}

void AudioDevice::stopAll() {
    Lock lock(device_);
    catchUp();
    mixer_.stopAll();
}

}  // namespace sdl
