#pragma once
#include <string>
#include <string_view>

#include "tests/support/headless_book.h"

namespace chapters_test {

using Book = booktest::HeadlessBook;

// Script lines the chapters' tests read from a step.

// Two presses on a cat in quick succession: the first takes the step's set
// away, so they act once; the level then waits at frame `lands`.
inline std::string selectTwice(std::string_view cat, int lands) {
    const std::string press = "press livello." + std::string(cat) + "\n";
    return press + press + "wait frames 1\nwait stopped livello\nexpect frame livello " + std::to_string(lands) + "\n";
}

// A swipe on the active cat plays `label` and leaves the level waiting at
// frame `waits`; the swipe's own release is no tap, a plain tap after it plays
// "touch".
inline std::string swipeThenTap(std::string_view cat, std::string_view offsets, std::string_view label, int waits) {
    const std::string path = "livello." + std::string(cat);
    const std::string stays = "expect frame livello " + std::to_string(waits) + "\n";
    return "swipe " + path + " " + std::string(offsets) + "\nwait frames 1\nexpect label " + path + " " +
           std::string(label) + "\n" + stays + "tap " + path + "\nwait frames 1\nexpect label " + path + " touch\n" +
           stays;
}

}  // namespace chapters_test
