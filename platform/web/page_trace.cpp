/*
 * Keeps the newest trace lines in a bounded queue, numbered from the first ever written, and
 * remembers a store write until the flag is taken.
 */
#include "platform/web/page_trace.h"

#include <sstream>

namespace web {

void PageTrace::line(std::uint64_t tick, std::string_view kind, std::string_view details) {
    std::ostringstream out;
    rt::StreamTrace(out).line(tick, kind, details);
    lines_.push_back(out.str());
    if (lines_.size() > kMaxLines) {
        lines_.pop_front();
        ++first_;
    }
    if (kind == "store write") storeWritten_ = true;
}

std::string PageTrace::since(std::uint64_t from) const {
    std::string out;
    for (std::uint64_t n = std::max(from, first_); n < written(); ++n) out += lines_[n - first_];
    return out;
}

bool PageTrace::takeStoreWritten() {
    const bool was = storeWritten_;
    storeWritten_ = false;
    return was;
}

}  // namespace web
