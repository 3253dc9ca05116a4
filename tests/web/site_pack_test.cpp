/*
 * Lays out a small source tree in a temporary folder and runs the packing code over it. The
 * drawing list and the sound list are checked on their own first, then the whole pack, which runs
 * twice into one folder to see what the second run leaves alone. Broken inputs lie beside good
 * ones: each has to stay out of the lists and the site, and the list it belongs to has to report
 * it.
 */
#include "platform/web/site_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "tests/sdl/test_stage.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A mono 16-bit WAV of `frames` silent frames.
void wav(const fs::path& file, int rate, std::uint32_t frames) {
    std::ofstream out(file, std::ios::binary);
    // Lowest byte first, as RIFF wants it, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.put(char(v)); out.put(char(v >> 8)); };
    out << "RIFF";
    // RIFF's size leaves out the 8 bytes before it: 36 bytes of headers follow, then 2 bytes a
    // frame.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    // Bytes a second: one channel of 2-byte samples.
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    out << std::string(frames * 2, '\0');
}

class SitePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"page", "art", "sounds"}) fs::create_directories(src.path() / d);
        write(src.path() / "page" / "index.html", "<!doctype html>");
        write(src.path() / "page" / "page.js", "'use strict';");
        write(src.path() / "page" / "notes.txt", "not for the site");
        write(src.path() / "art" / "cat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -120 120 130"/>)");
        // There is no viewBox here, so the space has to come from the width and height and start
        // at 0, 0.
        write(src.path() / "art" / "sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"/>)");
        write(src.path() / "art" / "broken.svg", "<svg");
        // 33075 frames at 22050 a second last 1.5 s, the 1500 ms expected in the sound list.
        wav(src.path() / "sounds" / "MIAO.wav", 22050, 33075);
        write(src.path() / "sounds" / "NOISE.wav", "not a sound");
    }
    web::SiteSources sources() const { return {src.path() / "page", src.path() / "art", src.path() / "sounds"}; }

    sdltest::TempDir src, out;
};

TEST_F(SitePackTest, DrawingsAreListedWithTheSpaceTheDesktopReadsFromThem) {
    web::SiteProblems problems;
    const json index = web::artIndex(src.path() / "art", problems);
    EXPECT_EQ(index, json::parse(R"({"drawings": {
        "cat": {"file": "cat.svg", "format": "svg", "space": [-60, -120, 120, 130]},
        "sized": {"file": "sized.svg", "format": "svg", "space": [0, 0, 40, 30]}}})"));
    ASSERT_EQ(problems.lines.size(), 1u);
    EXPECT_NE(problems.lines[0].find("broken.svg"), std::string::npos);
}

TEST_F(SitePackTest, SoundsAreListedWithTheLengthTheDesktopDecodes) {
    web::SiteProblems problems;
    const json index = web::soundIndex(src.path() / "sounds", problems);
    EXPECT_EQ(index, json::parse(R"({"rate": 22050, "sounds": {"MIAO": {"file": "MIAO.wav", "length_ms": 1500}}})"));
    ASSERT_EQ(problems.lines.size(), 1u);
    EXPECT_NE(problems.lines[0].find("NOISE.wav"), std::string::npos);
}

TEST_F(SitePackTest, TheSiteHoldsThePageTheListedFilesAndTheirListsAndASecondRunWritesNothing) {
    web::SiteProblems problems;
    ASSERT_TRUE(web::packSite(sources(), out.path() / "site", problems));
    const fs::path site = out.path() / "site";
    for (const char* f : {"index.html", "page.js", "art/cat.svg", "art/sized.svg", "art/index.json", "sounds/MIAO.wav",
                          "sounds/index.json"})
        EXPECT_TRUE(fs::is_regular_file(site / f)) << f;
    for (const char* f : {"notes.txt", "art/broken.svg", "sounds/NOISE.wav"}) EXPECT_FALSE(fs::exists(site / f)) << f;

    const auto stamp = fs::last_write_time(site / "sounds/MIAO.wav");
    const auto listed = fs::last_write_time(site / "art/index.json");
    // Set back an hour, so that a rewrite would show as a newer time even if both runs fall within
    // one tick of the file system's clock.
    fs::last_write_time(site / "sounds/MIAO.wav", stamp - std::chrono::hours(1));
    fs::last_write_time(site / "art/index.json", listed - std::chrono::hours(1));
    // The one source that differs in the second run: this copy must be renewed while the two set
    // back keep their times.
    write(src.path() / "page" / "page.js", "'use strict'; // changed");
    ASSERT_TRUE(web::packSite(sources(), site, problems));
    EXPECT_EQ(fs::last_write_time(site / "sounds/MIAO.wav"), stamp - std::chrono::hours(1));
    EXPECT_EQ(fs::last_write_time(site / "art/index.json"), listed - std::chrono::hours(1));
    std::ifstream changed(site / "page.js");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(changed), {}), "'use strict'; // changed");
}

}  // namespace
