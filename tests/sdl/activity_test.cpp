/*
 * Feeds strings of window notices, one letter each, to a fresh ActivityTracker and compares the
 * activity changes it reports. The tracker starts active and needs both focus and an unminimised
 * window to be so again.
 */
#include "platform/sdl/activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ActivityTracker, ReportsOnlyRealChanges) {
    struct Case {
        const char* name;
        std::string notices;  // f/F focus lost/gained, m/M minimised/restored
        std::string changes;  // d deactivate, a activate
    };
    const Case cases[] = {
        {"focus away and back", "fF", "da"},
        {"repeated notices", "ffFF", "da"},
        {"gaining focus when already in front", "F", ""},
        {"minimise takes the focus too", "mfMF", "da"},
        {"restored but still without focus", "fmM", "d"},
        {"focus back while minimised", "mFM", "da"},
        {"restore without a minimise", "M", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdl::ActivityTracker t;
        std::string got;
        for (char n : c.notices) {
            const auto change = n == 'f' ? t.focus(false) : n == 'F' ? t.focus(true) : t.minimized(n == 'm');
            // An empty result means no change and adds no letter. In "fmM" only f yields one, d,
            // because the focus never comes back.
            if (change) got += *change ? 'a' : 'd';
        }
        EXPECT_EQ(got, c.changes);
    }
}

}  // namespace
