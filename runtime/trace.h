#pragma once
// The event trace: one line per event, "TICK KIND DETAILS".
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace rt {

class Trace {
public:
    virtual ~Trace() = default;
    virtual void line(std::uint64_t tick, std::string_view kind, std::string_view details) = 0;
};

class NullTrace final : public Trace {
public:
    void line(std::uint64_t, std::string_view, std::string_view) override {}
};

class StreamTrace final : public Trace {
public:
    explicit StreamTrace(std::ostream& out) : out_(out) {}
    void line(std::uint64_t tick, std::string_view kind, std::string_view details) override;

private:
    std::ostream& out_;
};

// Numbers in the shortest form that reads back exactly ("1", "0.5", "1365.3333333333333").
std::string formatNumber(double v);
// The same text by printf and strtod alone, for standard libraries without
// floating-point to_chars (the browser build's uses it for formatNumber).
std::string formatNumberByPrintf(double v);

}  // namespace rt
