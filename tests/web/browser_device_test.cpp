/*
 * Checks how the facts a browser reports become the rt::DeviceInfo that the book reads. The tests
 * walk tables of cases: most fill a web::BrowserFacts, pass it to web::deviceFromBrowser and
 * compare the languages, screen or maker that come back, while single language tags go straight to
 * web::normalizeLanguageTag. The screen test hands its result on to book::sideSpace, so size and
 * density are judged together by the inches the book works out.
 */
#include "platform/web/browser_device.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cover/menu_buttons.h"

namespace {

// The language goes to small letters, a two-letter region to capitals and an underscore becomes a
// hyphen. A tag with an empty part, a stray character or a leading digit gives an empty string,
// not a repaired tag.
TEST(BrowserDevice, LanguageTagsAreWrittenTheUsualWay) {
    struct Case {
        const char* tag;
        const char* normal;
    } cases[] = {
        {"pt-BR", "pt-BR"}, {"en-us", "en-US"}, {"ZH-hant-tw", "zh-hant-TW"}, {"de_DE", "de-DE"},
        {"it", "it"},       {"es-419", "es-419"}, {"", ""}, {"-x", ""}, {"en--US", ""}, {"1a", ""},
        {"e\x1b[31m", ""}, {"en-US ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(web::normalizeLanguageTag(c.tag), c.normal) << c.tag;
}

// Duplicates are found after normalizing, so "pt-br" and "pt-BR" count once. The system language
// drops the region except in "zh-TW"; with no usable tag the result is en-US and "en".
TEST(BrowserDevice, LanguagesInOrderOnceEachWithTheSystemLanguageFromTheFirst) {
    struct Case {
        std::vector<std::string> languages;
        std::vector<std::string> preferred;
        std::string system;
    } cases[] = {
        {{"pt-br", "pt-BR", "en"}, {"pt-BR", "en"}, "pt"},
        {{"zh-TW", "en"}, {"zh-TW", "en"}, "zh-TW"},
        {{"zh-Hans-CN"}, {"zh-Hans-CN"}, "zh"},
        {{"", "bad tag"}, {"en-US"}, "en"},
        {{}, {"en-US"}, "en"},
    };
    for (const Case& c : cases) {
        web::BrowserFacts f;
        f.languages = c.languages;
        const rt::DeviceInfo d = web::deviceFromBrowser(f);
        EXPECT_EQ(d.preferredLanguages, c.preferred);
        EXPECT_EQ(d.systemLanguage, c.system);
    }
}

// What the book makes of the estimate: the cover tells phones (under six
// inches) from tablets.
TEST(BrowserDevice, TheDensityEstimateTellsPhonesFromTabletsAsTheBookNeeds) {
    struct Case {
        const char* what;
        double cssW, cssH, ratio;
        bool coarse;
        int pxW, pxH;
        bool tablet;
    } cases[] = {
        {"a 9.7-inch tablet", 1024, 768, 2, true, 2048, 1536, true},
        {"a 12.9-inch tablet", 1366, 1024, 2, true, 2732, 2048, true},
        {"a phone held sideways", 844, 390, 3, true, 2532, 1170, false},
        {"a small phone", 640, 360, 2, true, 1280, 720, false},
        {"a laptop", 1280, 720, 1, false, 1280, 720, true},
    };
    for (const Case& c : cases) {
        web::BrowserFacts f;
        f.cssWidth = c.cssW;
        f.cssHeight = c.cssH;
        f.devicePixelRatio = c.ratio;
        f.coarsePointer = c.coarse;
        const rt::DeviceInfo d = web::deviceFromBrowser(f);
        EXPECT_EQ(d.screenWidth, c.pxW) << c.what;
        EXPECT_EQ(d.screenHeight, c.pxH) << c.what;
        EXPECT_EQ(book::sideSpace(d.screenWidth, d.screenHeight, d.dpi).screenInches >= 6, c.tablet)
            << c.what << ": " << book::sideSpace(d.screenWidth, d.screenHeight, d.dpi).screenInches;
    }
    // Unusable numbers must still give a usable screen: a NaN width becomes 1 pixel, and a
    // negative ratio must not reach the height or the density.
    web::BrowserFacts odd;
    odd.cssWidth = NAN;
    odd.devicePixelRatio = -1;
    const rt::DeviceInfo d = web::deviceFromBrowser(odd);
    EXPECT_EQ(d.screenWidth, 1);
    EXPECT_EQ(d.screenHeight, 768);
    EXPECT_DOUBLE_EQ(d.dpi, 96);
}

// The agent alone cannot settle it: the same Macintosh string is "Web iOS" with 5 touch points and
// "Web" with none. Touch alone does not either, as the Android case shows.
TEST(BrowserDevice, ApplesPhonesAndTabletsAreNamedForTheBooksScreenRules) {
    struct Case {
        const char* agent;
        int touchPoints;
        const char* maker;
    } cases[] = {
        {"Mozilla/5.0 (iPad; CPU OS 12_0 like Mac OS X)", 5, "Web iOS"},
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", 5, "Web iOS"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", 5, "Web iOS"},  // an iPad asking for desktop pages
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", 0, "Web"},
        {"Mozilla/5.0 (Linux; Android 14; Tablet)", 10, "Web"},
    };
    for (const Case& c : cases) {
        web::BrowserFacts f;
        f.userAgent = c.agent;
        f.maxTouchPoints = c.touchPoints;
        EXPECT_EQ(web::deviceFromBrowser(f).manufacturer, c.maker) << c.agent;
    }
}

}  // namespace
