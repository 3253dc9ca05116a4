#pragma once
#include "tests/support/headless_book.h"

namespace chapters_test {

using Book = booktest::HeadlessBook;

}  // namespace chapters_test
