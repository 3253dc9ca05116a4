/*
 * Checks how volume levels become gains, how they are kept in a local store, and how keys change
 * them. The stores lie in temporary directories, and a second LocalStore on the same directory
 * shows what really reached the disk. The audio device is made without opening one, so no sound
 * hardware is needed.
 */
#include "platform/sdl/volume.h"

#include <gtest/gtest.h>

#include "platform/sdl/audio.h"
#include "runtime/store.h"
#include "test_stage.h"

namespace {

using sdl::SoundKind;
using sdl::Volume;

// A level of 50 gives 0.5 cubed, 0.125, and the master's gain multiplies the kind's: music at 50
// under a master of 50 gets 0.015625, voice at its default of 100 gets 0.125. Muting leaves the
// levels alone, so describe() still names them.
TEST(Volume, GainsFollowTheCurveOfBothLevelsAndMuteSilencesEveryKind) {
    Volume v;
    v.master = 50;
    v.kinds[static_cast<std::size_t>(SoundKind::music)] = 50;
    const sdl::SoundGains g = v.gains();
    EXPECT_FLOAT_EQ(g[static_cast<std::size_t>(SoundKind::music)], 0.125f * 0.125f);
    EXPECT_FLOAT_EQ(g[static_cast<std::size_t>(SoundKind::voice)], 0.125f);
    v.master = 0;
    EXPECT_EQ(v.gains()[static_cast<std::size_t>(SoundKind::effect)], 0.0f);
    v.master = 100;
    v.muted = true;
    for (float gain : v.gains()) EXPECT_EQ(gain, 0.0f);
    EXPECT_EQ(v.describe(), "muted, volume 100% (music 50%, ambient 100%, voice 100%, effect 100%)");
}

// The first store is closed before the second opens. An empty string from saveVolume() means that
// it worked.
TEST(Volume, KeptInTheStoreAndReadBackWithBadValuesAsTheDefault) {
    sdltest::TempDir dir;
    {
        rt::LocalStore store(dir.path());
        Volume v;
        v.master = 30;
        v.kinds[static_cast<std::size_t>(SoundKind::ambient)] = 0;
        v.muted = true;
        EXPECT_EQ(sdl::saveVolume(store, v), "");
    }
    rt::LocalStore again(dir.path());
    Volume read = sdl::loadVolume(again);
    EXPECT_EQ(read.master, 30);
    EXPECT_EQ(read.kinds[static_cast<std::size_t>(SoundKind::ambient)], 0);
    EXPECT_TRUE(read.muted);

    // Values a hand could have left there.
    for (const double bad : {-10.0, 101.0, 55.5}) {
        // -10 and 101 lie outside 0 to 100, and 55.5 is no whole number. The saved master was 30,
        // so reading 100 shows the default and not the last good value.
        again.set(sdl::kVolumeStore, "master", bad);
        again.set(sdl::kVolumeStore, "muted", 7);
        read = sdl::loadVolume(again);
        EXPECT_EQ(read.master, 100) << bad;
        EXPECT_FALSE(read.muted);
    }
}

TEST(VolumeControl, KeysMuteAndStepTheMasterWithinItsRangeAndAreRemembered) {
    sdltest::TempDir dir;
    rt::LocalStore store(dir.path());
    sdl::AudioDevice audio(dir.path(), {.openDevice = false});
    Volume start;
    start.master = 90;
    sdl::VolumeControl control(audio, store, start);

    struct Press {
        SDL_Keycode key;
        int master;
        bool muted;
    };
    // Each row gives the state after its key, carried on from the row before, starting at 90. A
    // step is 10 and stops at 100, where the key still counts as handled.
    const Press presses[] = {
        {SDLK_m, 90, true},       {SDLK_m, 90, false},    {SDLK_PLUS, 100, false}, {SDLK_KP_PLUS, 100, false},
        {SDLK_m, 100, true},      {SDLK_MINUS, 90, false},  // a step unmutes
        {SDLK_KP_MINUS, 80, false},
    };
    for (const Press& p : presses) {
        EXPECT_TRUE(control.handleKey(p.key)) << SDL_GetKeyName(p.key);
        EXPECT_EQ(control.volume().master, p.master) << SDL_GetKeyName(p.key);
        EXPECT_EQ(control.volume().muted, p.muted) << SDL_GetKeyName(p.key);
    }
    // From 80, eight steps reach 0 and the other four must leave it there.
    for (int i = 0; i < 12; ++i) control.handleKey(SDLK_MINUS);
    EXPECT_EQ(control.volume().master, 0);
    EXPECT_FALSE(control.handleKey(SDLK_a));
    EXPECT_FALSE(control.handleKey(SDLK_SPACE));

    // The first store and the control are still alive here, so the values can only have come from
    // the disk.
    rt::LocalStore next(dir.path());
    EXPECT_EQ(sdl::loadVolume(next), control.volume()) << "written at once, not only at exit";
}

}  // namespace
