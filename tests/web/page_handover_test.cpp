/*
 * Feeds web::parseHandover the JSON document a page passes to the app and checks the struct that
 * comes back. Parsing is expected to return a usable result even for bad text: a broken value is
 * reported in problems and its field keeps the default. One test reads a full document, one breaks
 * a single thing at a time, and one covers choices made without a report.
 */
#include "platform/web/page_handover.h"

#include <gtest/gtest.h>

namespace {

TEST(PageHandover, ThePagesDocumentWhole) {
    const web::Handover h = web::parseHandover(R"({
        "browser": {"languages": ["pt-BR", "en"], "cssWidth": 1024, "cssHeight": 768, "devicePixelRatio": 2,
                    "coarsePointer": true, "userAgent": "UA", "maxTouchPoints": 5},
        "sounds": {"rate": 22050, "sounds": {"A": {"file": "A.wav", "length_ms": 1500}, "B": {"length_ms": 20}}},
        "store": {"^finali_scene.json": "{}"},
        "options": {"scene": "07_SC04_FIUME", "seed": "18446744073709551615", "everyframe": true},
        "siteRoot": "http://127.0.0.1:8000"})");
    // front() runs only if the check fails, when the list has an entry; on an empty list it would
    // be undefined.
    EXPECT_TRUE(h.problems.empty()) << h.problems.front();
    EXPECT_EQ(h.browser.languages, (std::vector<std::string>{"pt-BR", "en"}));
    EXPECT_DOUBLE_EQ(h.browser.devicePixelRatio, 2);
    EXPECT_TRUE(h.browser.coarsePointer);
    EXPECT_EQ(h.browser.userAgent, "UA");
    EXPECT_EQ(h.browser.maxTouchPoints, 5);
    EXPECT_EQ(h.sounds, (std::vector<std::pair<std::string, double>>{{"A", 1500}, {"B", 20}}));
    EXPECT_EQ(h.store, (std::vector<web::StoredFile>{{"^finali_scene.json", "{}"}}));
    EXPECT_EQ(h.scene, "07_SC04_FIUME");
    // The largest 64-bit value, passed as text because a JavaScript number is exact only up to
    // 2^53.
    EXPECT_EQ(h.seed, 18446744073709551615ull);
    EXPECT_TRUE(h.drawEveryFrame);
    EXPECT_EQ(h.siteRoot, "http://127.0.0.1:8000");
}

TEST(PageHandover, WhatIsBrokenIsNamedAndLeftAtItsDefault) {
    struct Case {
        const char* text;
        const char* problem;  // a part of the one problem expected
    } cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"browser": {}})", "no sound list"},
        {R"({"sounds": {"rate": 1}})", "no \"sounds\" object"},
        {R"({"sounds": {"sounds": {"A": {"length_ms": -1}}}})", "sound 'A'"},
        {R"({"sounds": {"sounds": {"A": {"length_ms": "10"}}}})", "sound 'A'"},
        {R"({"sounds": {"sounds": {}}, "browser": {"cssWidth": 0}})", "cssWidth"},
        {R"({"sounds": {"sounds": {}}, "browser": {"devicePixelRatio": "2"}})", "devicePixelRatio"},
        {R"({"sounds": {"sounds": {}}, "options": {"seed": "-1"}})", "seed '-1'"},
        {R"({"sounds": {"sounds": {}}, "options": {"seed": "18446744073709551616"}})", "seed"},
        {R"({"sounds": {"sounds": {}}, "options": {"seed": "7 "}})", "seed"},
    };
    // Every case must give exactly one problem, so fields that are merely absent, such as the
    // browser, go unreported. Numbers in quotes are not converted, and a seed must be digits
    // throughout: "7 " fails for its trailing space, and 18446744073709551616 is one too large.
    for (const Case& c : cases) {
        const web::Handover h = web::parseHandover(c.text);
        ASSERT_EQ(h.problems.size(), 1u) << c.text;
        EXPECT_NE(h.problems[0].find(c.problem), std::string::npos) << c.text << ": " << h.problems[0];
        // For the case with cssWidth 0 this shows that the bad value was replaced and not kept.
        EXPECT_DOUBLE_EQ(h.browser.cssWidth, 1024);
        EXPECT_DOUBLE_EQ(h.browser.devicePixelRatio, 1);
        EXPECT_FALSE(h.seed);
        EXPECT_TRUE(h.sounds.empty());
    }
}

TEST(PageHandover, TheAddressesLanguagesReplaceTheBrowsers) {
    const web::Handover h = web::parseHandover(
        R"({"sounds": {"sounds": {}}, "browser": {"languages": ["en-US", 3]}, "options": {"lang": "it-IT,,fr"},
            "store": {"a.json": 1, "b.json": "{}"}})");
    // The number among the languages and the one in the store are skipped without a report.
    EXPECT_TRUE(h.problems.empty());
    // Split at the commas with the empty piece dropped; the browser's "en-US" is replaced, not
    // added to.
    EXPECT_EQ(h.browser.languages, (std::vector<std::string>{"it-IT", "fr"}));
    EXPECT_EQ(h.store, (std::vector<web::StoredFile>{{"b.json", "{}"}}));
    EXPECT_FALSE(h.scene);
    EXPECT_FALSE(h.drawEveryFrame);
}

}  // namespace
