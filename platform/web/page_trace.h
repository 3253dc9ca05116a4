#pragma once
// The trace of a reading in the page: the same lines as the headless trace
// ("TICK KIND DETAILS"), kept in memory for the page to hand out
// (storybook.trace() in site/page.js), which is how a test in the browser sees
// what the book did. The newest kMaxLines are kept; lines are numbered from
// the first ever written, so a reader can ask for what came after what it saw.
#include <cstdint>
#include <deque>
#include <string>

#include "runtime/trace.h"

namespace web {

class PageTrace final : public rt::Trace {
public:
    static constexpr std::size_t kMaxLines = 20000;

    void line(std::uint64_t tick, std::string_view kind, std::string_view details) override;

    // Lines numbered `from` onwards (those still kept), each ending in '\n'.
    std::string since(std::uint64_t from) const;
    std::uint64_t written() const { return first_ + lines_.size(); }
    // Whether a store was written since the last call: its files are to be saved.
    bool takeStoreWritten();

private:
    std::deque<std::string> lines_;
    std::uint64_t first_ = 0;  // number of lines_.front()
    bool storeWritten_ = false;
};

}  // namespace web
