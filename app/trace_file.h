#pragma once
// Where the trace goes: nowhere, standard output ("-"), or a file. Writing may
// fail at any line (a full disk); from then on the trace is lost,
// and close() says so, so that the run cannot end as if it had been written.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "runtime/trace.h"

namespace app {

class TraceFile final : public rt::Trace {
public:
    // Nothing: no trace. On failure returns null and sets `error` (one line,
    // without the program's name).
    static std::unique_ptr<TraceFile> open(const std::optional<std::string>& where, std::string& error);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void line(std::uint64_t tick, std::string_view kind, std::string_view details) override;
    // Each line reaches the file as it is written, for a run in real time that
    // someone follows as it goes (the desktop player's); headless runs write in blocks.
    void flushEachLine() { flushEachLine_ = true; }
    // Flushes and closes; why the trace is incomplete, or nothing when it is whole.
    std::optional<std::string> close();

private:
    TraceFile(std::FILE* file, bool owned, std::string name);
    void failed();

    std::FILE* file_;
    bool owned_;
    std::string name_;  // as the messages show it
    int error_ = 0;     // errno of the first failed write
    bool flushEachLine_ = false;
    std::string buffer_;
};

}  // namespace app
