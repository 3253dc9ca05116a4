/*
 * Writes trace lines to one stdio stream and remembers the first failure until close() reports it;
 * a null stream means no trace, and line() and close() then return at once.
 */
#include "app/trace_file.h"

#include <cerrno>
#include <cstring>

namespace app {

std::unique_ptr<TraceFile> TraceFile::open(const std::optional<std::string>& where, std::string& error) {
    if (!where) return std::unique_ptr<TraceFile>(new TraceFile(nullptr, false, {}));
    if (*where == "-") return std::unique_ptr<TraceFile>(new TraceFile(stdout, false, "standard output"));
    std::FILE* f = std::fopen(where->c_str(), "wb");
    if (!f) {
        error = "cannot write trace file '" + *where + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceFile>(new TraceFile(f, true, "file '" + *where + "'"));
}

TraceFile::TraceFile(std::FILE* file, bool owned, std::string name)
    : file_(file), owned_(owned), name_(std::move(name)) {}

// Drops the message close() returns, so call close() first to learn of a failure.
TraceFile::~TraceFile() { close(); }

void TraceFile::failed() {
    // errno is zeroed before the writes, so 0 here means no reason was given; EIO still marks the
    // failure.
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void TraceFile::line(std::uint64_t tick, std::string_view kind, std::string_view details) {
    if (!file_ || error_ != 0) return;
    buffer_ = std::to_string(tick);
    buffer_ += ' ';
    buffer_ += kind;
    if (!details.empty()) {
        buffer_ += ' ';
        buffer_ += details;
    }
    buffer_ += '\n';
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed();
    else if (flushEachLine_ && std::fflush(file_) != 0) failed();
}

std::optional<std::string> TraceFile::close() {
    if (!file_) return std::nullopt;
    errno = 0;
    if (std::fflush(file_) != 0) failed();
    if (owned_ && std::fclose(file_) != 0) failed();
    // fclose ends the stream even when it fails. A later close() returns nothing, even if this one
    // reports an error.
    file_ = nullptr;
    if (error_ == 0) return std::nullopt;
    return "cannot write the trace to " + name_ + ": " + std::strerror(error_) + "; the trace is incomplete";
}

}  // namespace app
