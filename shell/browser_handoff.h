#pragma once
// Which moves of a web page reach the device's browser. Only one the reader
// made, by a click or tap on the page, and at most one a second whatever the
// page does: a page whose script sends it elsewhere over and over must not
// flood the device with browser windows. A move refused here is not followed
// either; the page shows its own address again.
//
// Seconds are the stage's (virtual headless), so a reading replays exactly.
// The story timeline keeps one for both of its pages.
#include <optional>

#include "runtime/events.h"

namespace book {

class BrowserHandoff {
public:
    static constexpr double kMinSecondsApart = 1.0;

    // Whether a move to another address made by `move` at `nowSeconds` goes to
    // the browser; one that does counts from then on.
    bool allows(rt::PageMove move, double nowSeconds);

private:
    std::optional<double> last_;  // when the last address was handed on
};

}  // namespace book
