#pragma once
// What a headless reading went through, for the person who started it: the
// scenes in the order the story came to them, the ending it reached, the book
// time read and the time it took, a line each on the error stream at the end
// (`--summary`, which `make run` passes). The trace passes through unchanged.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/trace.h"

namespace app {

class ReadingSummary final : public rt::Trace {
public:
    explicit ReadingSummary(rt::Trace& next) : next_(next) {}
    void line(std::uint64_t tick, std::string_view kind, std::string_view details) override;

    // `bookSeconds` on the book's clock, `tookSeconds` on the wall's.
    void write(std::ostream& out, std::uint64_t ticks, double bookSeconds, double tookSeconds) const;

private:
    rt::Trace& next_;
    std::vector<std::string> scenes_;
};

}  // namespace app
