/*
 * Checks a log of timed lines that is read by running number. Lines are numbered from 0,
 * `since(n)` joins the kept ones from number n on, and `written()` still counts those dropped. A
 * store write also raises a flag, which taking it clears.
 */
#include "platform/web/page_trace.h"

#include <gtest/gtest.h>

namespace {

TEST(PageTrace, LinesAreTheHeadlessOnesNumberedFromTheFirst) {
    web::PageTrace t;
    t.line(0, "scene", "COPERTINA");
    t.line(35, "sound play", "zirbolo_logo_sound from=0 loops=1 ch=1");
    t.line(40, "end", "");
    EXPECT_EQ(t.since(0), "0 scene COPERTINA\n35 sound play zirbolo_logo_sound from=0 loops=1 ch=1\n40 end\n");
    EXPECT_EQ(t.since(2), "40 end\n");
    EXPECT_EQ(t.since(3), "");
    EXPECT_EQ(t.since(99), "");
    EXPECT_EQ(t.written(), 3u);
}

TEST(PageTrace, OnlyTheNewestAreKeptButTheNumbersGoOn) {
    web::PageTrace t;
    for (std::size_t i = 0; i < web::PageTrace::kMaxLines + 5; ++i) t.line(i, "fps", "30");
    EXPECT_EQ(t.written(), web::PageTrace::kMaxLines + 5);
    // Five lines over the limit push out numbers 0 to 4, so the oldest one left is number 5.
    EXPECT_EQ(t.since(0).substr(0, 8), "5 fps 30");
    EXPECT_EQ(t.since(web::PageTrace::kMaxLines + 4), std::to_string(web::PageTrace::kMaxLines + 4) + " fps 30\n");
}

TEST(PageTrace, AStoreWriteIsNoticedOnce) {
    web::PageTrace t;
    EXPECT_FALSE(t.takeStoreWritten());
    t.line(3, "store write", "Finali_scene finali=1");
    t.line(3, "scene", "X");
    EXPECT_TRUE(t.takeStoreWritten());
    EXPECT_FALSE(t.takeStoreWritten());
}

}  // namespace
