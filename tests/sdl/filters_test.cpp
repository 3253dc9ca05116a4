/*
 * Runs the picture filters on a single opaque red dot in a clear image, where the spread and place
 * of each effect can be read from a few pixels. It also checks filterReach(), which tells how far
 * a list of filters can paint outside the picture.
 */
#include "platform/sdl/filters.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// An odd size puts the dot exactly in the middle: 41 gives pixel 20, with 20 clear pixels on each
// side.
sdl::Image dot(int size) {
    sdl::Image img;
    img.width = img.height = size;
    img.rgba.assign(std::size_t(size * size) * 4, 0);
    std::uint8_t* p = img.at(size / 2, size / 2);
    p[0] = p[3] = 255;
    return img;
}

TEST(Filters, BlurSpreadsEvenlyAndKeepsWhatItSpreads) {
    sdl::Image img = dot(41);
    sdl::boxBlur(img, 2, 2);
    // Symmetric about the dot; nothing reaches past three radii.
    EXPECT_EQ(img.at(20 - 3, 20)[3], img.at(20 + 3, 20)[3]);
    EXPECT_EQ(img.at(20, 20 - 4)[3], img.at(20, 20 + 4)[3]);
    EXPECT_GT(img.at(20 + 4, 20)[3], 0);
    EXPECT_EQ(img.at(20 + 7, 20)[3], 0);
    EXPECT_GT(img.at(20, 20)[3], img.at(21, 20)[3]);
    EXPECT_EQ(img.at(20, 20)[0], img.at(20, 20)[3]) << "premultiplied colour blurs with its alpha";
}

TEST(Filters, ReachCoversBlursAndShadowDistances) {
    // A blur of 4 has radius 2 and reaches 3 x 2 = 6. Filters in a list add up: the default shadow
    // reaches 6 for its blur and 4 for its distance, so the pair gives 16.
    const std::pair<rt::FilterList, int> cases[] = {
        {{}, 0},
        {{{"blur", {4}}}, 6},                        // radius 2, three passes
        {{{"blur", {4, 10}}}, 15},                   // the wider axis
        {{{"glow", {}}}, 9},                         // default blur 6
        {{{"drop_shadow", {10, 45, 0, 1, 2}}}, 13},  // 10 away, radius 1
        {{{"blur", {4}}, {"drop_shadow", {}}}, 6 + 6 + 4},
        {{{"sepia", {40}}}, 0},
    };
    for (const auto& [filters, reach] : cases) EXPECT_EQ(sdl::filterReach(filters, 1), reach) << filters.size();
    EXPECT_EQ(sdl::filterReach({{"blur", {4}}}, 2), 12) << "distances are stage units";
}

TEST(Filters, AShadowFallsUnderThePictureNotOverIt) {
    sdl::Image img = dot(9);
    // Distance 2 at angle 0 puts the shadow two pixels to the right, at x = 6. Half strength gives
    // 127.5, rounded to 128, in green and alpha alike because colour is premultiplied.
    sdl::applyFilters(img, {{"drop_shadow", {2, 0, 0x00FF00, 0.5, 0}}}, 1);
    const std::uint8_t* centre = img.at(4, 4);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0) << "the picture is opaque there";
    const std::uint8_t* shade = img.at(6, 4);
    EXPECT_EQ(shade[1], 128);
    EXPECT_EQ(shade[3], 128);
    EXPECT_EQ(img.at(2, 4)[3], 0);
}

}  // namespace
