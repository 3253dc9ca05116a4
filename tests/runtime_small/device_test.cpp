/*
 * Checks the default device description and the two parsers that turn text into a screen size or a
 * dpi value. Both parsers return an optional and take the whole text or nothing: a sign, a space
 * or trailing characters make the result empty instead of being skipped.
 */
#include "runtime/device.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::parseDpi;
using rt::parseScreenSize;

TEST(DeviceInfo, DefaultsAreA4By3Tablet) {
    const rt::DeviceInfo d;
    EXPECT_EQ(d.preferredLanguages, std::vector<std::string>{"en-US"});
    EXPECT_EQ(d.systemLanguage, "en");
    EXPECT_EQ(d.screenWidth, 1024);
    EXPECT_EQ(d.screenHeight, 768);
    EXPECT_EQ(d.dpi, 132);
}

TEST(ParseScreenSize, AcceptsPositiveSizesUpTo16384) {
    struct Case {
        const char* text;
        int w, h;
    };
    // Either case of the "x" is taken, and leading zeros are read as decimal: "007x08" gives 7 and
    // 8, although 08 would not be valid octal.
    const Case cases[] = {{"1280x720", 1280, 720}, {"1024X768", 1024, 768}, {"1x1", 1, 1},
                          {"16384x16384", 16384, 16384}, {"007x08", 7, 8}};
    for (const auto& c : cases) {
        const auto got = parseScreenSize(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, std::pair(c.w, c.h)) << c.text;
    }
}

TEST(ParseScreenSize, RejectsEverythingElse) {
    // "1x16385" is one past the limit, and 99999999999 does not fit a 32-bit int, so it must be
    // refused and not wrap round.
    const char* cases[] = {"",          "x",         "0x0",       "0x720",     "1280x0",   "-1x5",
                           "5x-1",      "+5x5",      "12x",       "x12",       "1280x720junk",
                           " 1280x720", "1280x720 ", "1280 x 720", "1280*720", "99999x1",  "1x16385",
                           "1e3",       "1e3x1e3",   "12.5x10",   "1280x720x5", "99999999999x1",
                           "0x10x10"};
    for (const char* text : cases) EXPECT_FALSE(parseScreenSize(text).has_value()) << '"' << text << '"';
}

TEST(ParseDpi, AcceptsPlainPositiveNumbersUpTo2000) {
    struct Case {
        const char* text;
        double dpi;
    };
    const Case cases[] = {{"132", 132}, {"163.5", 163.5}, {"0.5", 0.5}, {"2000", 2000}, {"326.0", 326}};
    for (const auto& c : cases) {
        const auto got = parseDpi(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.dpi) << c.text;
    }
}

TEST(ParseDpi, RejectsEverythingElse) {
    // Exponents are refused even where the value would be in range, as in "1e3". "1,5" must fail
    // whatever the decimal sign of the locale.
    const char* cases[] = {"",    "0",   "0.0",  "-132", "+132", "2000.5", "1e3", "1e999", "nan", "NaN",
                           "inf", "-inf", " 132", "132 ", "132dpi", "1,5", ".", "0x10", "1e-400"};
    for (const char* text : cases) EXPECT_FALSE(parseDpi(text).has_value()) << '"' << text << '"';
}

}  // namespace
