#include "platform/sdl/art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "test_stage.h"

namespace {

TEST(SvgLocalSpace, FromTheRootElement) {
    struct Case {
        const char* name;
        const char* svg;
        std::optional<rt::Rect> space;
    };
    const Case cases[] = {
        {"viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -120 120 130"/>)",
         rt::Rect{-60, -120, 120, 130}},
        {"commas and extra space", R"(<svg viewBox=" 0,0 , 10.5,20 "></svg>)", rt::Rect{0, 0, 10.5, 20}},
        {"viewBox wins over width and height", R"(<svg width="50" height="50" viewBox="0 0 100 100"/>)",
         rt::Rect{0, 0, 100, 100}},
        {"plain width and height", R"(<svg width="64px" height="32"/>)", rt::Rect{0, 0, 64, 32}},
        {"prolog and comments first", "<?xml version=\"1.0\"?>\n<!-- drawn here -->\n<svg viewBox=\"1 2 3 4\"/>",
         rt::Rect{1, 2, 3, 4}},
        {"prefixed root", R"(<s:svg xmlns:s="http://www.w3.org/2000/svg" viewBox="0 0 5 5"/>)",
         rt::Rect{0, 0, 5, 5}},
        {"units other than px", R"(<svg width="10cm" height="5cm"/>)", std::nullopt},
        {"three numbers", R"(<svg viewBox="0 0 100"/>)", std::nullopt},
        {"zero width", R"(<svg viewBox="0 0 0 10"/>)", std::nullopt},
        {"words", R"(<svg viewBox="a b c d"/>)", std::nullopt},
        {"no size at all", R"(<svg/>)", std::nullopt},
        {"not an svg", R"(<html viewBox="0 0 1 1"/>)", std::nullopt},
        {"not xml", "GIF89a....", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl::svgLocalSpace(c.svg), c.space);
    }
}

TEST(LoadDrawing, PrefersSvgAndSaysWhatIsWrong) {
    sdltest::TempDir dir;
    std::ofstream(dir.path() / "both.svg") << R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)";
    std::ofstream(dir.path() / "both.png") << "not looked at";
    std::ofstream(dir.path() / "sizeless.svg") << "<svg><rect width='8' height='8'/></svg>";
    std::string error;
    const auto both = sdl::loadDrawing(dir.path(), "both", &error);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->format, sdl::Drawing::Format::svg);
    EXPECT_EQ(both->space, (rt::Rect{0, 0, 8, 8}));

    EXPECT_FALSE(sdl::loadDrawing(dir.path(), "sizeless", &error));
    EXPECT_NE(error.find("viewBox"), std::string::npos);
    EXPECT_FALSE(sdl::loadDrawing(dir.path(), "absent", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

}  // namespace
