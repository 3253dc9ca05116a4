/*
 * Checks how locale strings, SDL's locale list, named presets and the firmware's vendor text
 * become the values that describe a device. Most tests are tables whose rows go through one
 * function and share nothing. The test of the desktop's languages changes the environment of the
 * whole process, so it saves four variables first and puts them back at the end. The manufacturer
 * test reads from a temporary folder in place of the real firmware file.
 */
#include "platform/sdl/device_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "test_stage.h"

namespace {

using V = std::vector<std::string>;

TEST(DeviceProfile, LocaleNamesBecomeLanguageTags) {
    struct Case {
        const char* locale;
        std::optional<std::string> tag;
    };
    // The part after a dot or an at sign is dropped, the underscore becomes a hyphen, and case is
    // put right: EN_us gives en-US. C and POSIX name no language, even with a codeset behind them,
    // and a missing language, an empty part or digits give no tag.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"de_DE@euro", "de-DE"},     {"en", "en"},
        {"EN_us", "en-US"},       {"zh_CN.GB2312", "zh-CN"},   {"sr_RS@latin", "sr-RS"},
        {"zh-Hans", "zh-Hans"},   {"C", std::nullopt},         {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt}, {"", std::nullopt},          {"_US", std::nullopt},
        {"en__US", std::nullopt}, {"12_34", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(sdl::languageTag(c.locale), c.tag);
    }
}

TEST(DeviceProfile, PreferredLanguagesFromLanguageThenLang) {
    struct Case {
        const char* language;
        const char* lang;
        V expected;
    };
    // LANGUAGE comes first in its own order and LANG is added last, so the first row gives four
    // tags. The en-US default appears only when the two yield nothing.
    const Case cases[] = {
        {"pt_BR:pt:en", "de_DE.UTF-8", {"pt-BR", "pt", "en", "de-DE"}},
        {nullptr, "it_IT.UTF-8", {"it-IT"}},
        {"fr", "fr.UTF-8", {"fr"}},           // listed once
        {"", "nb_NO.UTF-8", {"nb-NO"}},
        {"::ja::", nullptr, {"ja"}},          // empty entries skipped
        {nullptr, "C", {"en-US"}},
        {nullptr, nullptr, {"en-US"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.language ? c.language : "(unset)") << " / "
                                        << (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(sdl::preferredLanguages(c.language, c.lang), c.expected);
    }
}

TEST(DeviceProfile, SdlsLocalesBecomeLanguageTags) {
    // The entry with a null language ends the array. A malformed language is skipped, an empty
    // country counts like a null one, and the second de-DE is dropped.
    const SDL_Locale locales[] = {{"de", "DE"}, {"fr", nullptr}, {"zh", "Hant"}, {"de", "DE"}, {"x!", "Y"},
                                  {"pt", ""},   {nullptr, nullptr}};
    EXPECT_EQ(sdl::localeTags(locales), (V{"de-DE", "fr", "zh-Hant", "pt"}));
    // No list gives no tags here; the en-US default is not added at this level.
    EXPECT_EQ(sdl::localeTags(nullptr), V{});
}

TEST(DeviceProfile, TheDesktopsLanguagesComeFromSdlElseFromTheEnvironment) {
    struct Saved {
        std::string name;
        // Empty means the variable was unset, which differs from set to an empty string and is
        // restored differently.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        const char* v = std::getenv(name);
        // The value is copied at once, because the pointer from getenv may not outlive the
        // unsetenv below.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("LANG", "it_IT.UTF-8", 1);
    ::setenv("LANGUAGE", "fr:pt_BR", 1);
    const V languages = sdl::desktopLanguages();
    ASSERT_FALSE(languages.empty());
    // Only the presence of each tag is checked, not the order.
    for (const char* tag : {"it-IT", "fr", "pt-BR"})
        EXPECT_NE(std::find(languages.begin(), languages.end(), tag), languages.end()) << tag;
    // Nothing SDL can use: the reading of the environment's default.
    ::setenv("LANG", "C", 1);
    ::unsetenv("LANGUAGE");
    EXPECT_EQ(sdl::desktopLanguages(), V{"en-US"});
    for (const Saved& s : saved)
        if (s.value) ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else ::unsetenv(s.name.c_str());
}

TEST(DeviceProfile, SystemLanguageIsTwoLettersButChineseKeepsItsRegion) {
    struct Case {
        const char* lang;
        V preferred;
        std::string expected;
    };
    // LANG wins when it names a language: en_US gives en though it is preferred. Otherwise the
    // first preferred tag is used, and en when there is none. In zh_Hant the second part is a
    // script and not a region, so only zh remains.
    const Case cases[] = {
        {"pt_BR.UTF-8", {"pt-BR"}, "pt"}, {"zh_CN.UTF-8", {"zh-CN"}, "zh-CN"}, {"zh_TW.UTF-8", {"zh-TW"}, "zh-TW"},
        {"zh_Hant", {}, "zh"},            {"C", {"fr-FR"}, "fr"},            {nullptr, {"ko"}, "ko"},
        {nullptr, {}, "en"},              {"en_US.UTF-8", {"it"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        EXPECT_EQ(sdl::systemLanguage(c.lang, c.preferred), c.expected);
    }
}

TEST(DeviceProfile, PresetsShowBothLayouts) {
    // The book calls a screen under 6 inches a phone.
    auto inches = [](const rt::DeviceInfo& d) { return std::hypot(d.screenWidth / d.dpi, d.screenHeight / d.dpi); };
    const auto phone = sdl::findPreset("phone");
    const auto tablet = sdl::findPreset("tablet");
    ASSERT_TRUE(phone && tablet);
    // The size is the diagonal, from pixels divided by dpi on each axis. Exactly 6 inches would
    // count as a tablet.
    EXPECT_LT(inches(phone->device), 6);
    EXPECT_GE(inches(tablet->device), 6);
    EXPECT_DOUBLE_EQ(double(phone->device.screenWidth) / phone->device.screenHeight, 16.0 / 9);
    EXPECT_DOUBLE_EQ(double(tablet->device.screenWidth) / tablet->device.screenHeight, 4.0 / 3);
    for (const auto* p : {&*phone, &*tablet}) {
        SCOPED_TRACE(p->name);
        // The window may differ from the device's screen in size but must keep its proportions.
        EXPECT_DOUBLE_EQ(double(p->windowWidth) / p->windowHeight,
                         double(p->device.screenWidth) / p->device.screenHeight);
        EXPECT_FALSE(p->device.preferredLanguages.empty());
    }
    EXPECT_FALSE(sdl::findPreset("toaster"));
}

TEST(DeviceProfile, ManufacturerFromTheFirmwareUnlessItIsAStockFiller) {
    sdltest::TempDir dir;
    // Blanks and line ends are trimmed only at the two ends, so the space in "Dell Inc." stays.
    // Filler texts and an empty line both give Desktop.
    const std::pair<const char*, const char*> cases[] = {
        {"LENOVO\n", "LENOVO"},
        {"  Dell Inc.  \r\n", "Dell Inc."},
        {"To Be Filled By O.E.M.\n", "Desktop"},
        {"System manufacturer\n", "Desktop"},
        {"Default string\n", "Desktop"},
        {"\n", "Desktop"},
    };
    for (const auto& [text, expected] : cases) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before it is read; each row overwrites the last.
        std::ofstream(dir.path() / "sys_vendor") << text;
        EXPECT_EQ(sdl::manufacturer(dir.path() / "sys_vendor"), expected) << text;
    }
    EXPECT_EQ(sdl::manufacturer(dir.path() / "absent"), "Desktop");
}

}  // namespace
