#pragma once
// The cover tests read the real book through the shared headless fixture.
#include "tests/support/headless_book.h"

namespace covertest {

using Book = booktest::HeadlessBook;

// Waits until the cover has come to its main page at launch.
inline constexpr const char* kToMainPage = "wait frame transizione 415\nwait stopped transizione\n";

}  // namespace covertest
