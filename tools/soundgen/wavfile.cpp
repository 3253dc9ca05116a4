/*
 * Turns samples into a complete WAV image in memory, and puts a byte image on disk only when it
 * differs from what is there. libsndfile works on a MemoryFile through callbacks that share one
 * position; it goes back to the header after the data, so seeking and overwriting must both work.
 * The bytes are complete only once the sound file has been closed.
 */
#include "tools/soundgen/wavfile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

// A growable in-memory file for libsndfile's virtual I/O.
struct MemoryFile {
    std::vector<char> bytes;
    sf_count_t pos = 0;
};

sf_count_t vioLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? vioLength(user) : 0;
    // A refused seek leaves the position as it was. Going past the end is allowed: a later write
    // fills the gap with zeros.
    if (base + offset < 0) return -1;
    f->pos = base + offset;
    return f->pos;
}

sf_count_t vioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = vioLength(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->pos));
    if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t vioWrite(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(f->pos + count);
    // The buffer only grows, so rewriting the header at the front keeps the sound data behind it.
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->pos, ptr, static_cast<std::size_t>(count));
    f->pos += count;
    return count;
}

sf_count_t vioTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

std::vector<char> encodeWav(const Buffer& samples, int sampleRate) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](double v) {
        // 0.5 becomes 16383.5 and rounds to 16384. Scaling by 32767 on both sides means -32768
        // does not occur.
        return static_cast<short>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    });
    MemoryFile file;
    SF_VIRTUAL_IO vio{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open_virtual(&vio, SFM_WRITE, &info, &file);
    if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
    const sf_count_t written = sf_write_short(sf, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // Closing comes before the checks: it completes the header, and it releases the handle even
    // after a short write.
    const int closed = sf_close(sf);
    if (written != static_cast<sf_count_t>(pcm.size()) || closed != 0)
        throw std::runtime_error("libsndfile could not encode the sound");
    return std::move(file.bytes);
}

bool writeIfChanged(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::error_code ec;
    // With an error code a missing file does not throw; it just fails this test and gets written.
    if (std::filesystem::file_size(path, ec) == bytes.size() && !ec) {
        std::vector<char> old(bytes.size());
        std::ifstream in(path, std::ios::binary);
        if (in.read(old.data(), static_cast<std::streamsize>(old.size())) && old == bytes) return false;
    }
    // write beside and rename, so a reader never sees half a file
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
    return true;
}

}  // namespace soundgen
