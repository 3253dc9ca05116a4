// Which language frame the title, the more-apps button, the for-grown-ups sign
// and the offline message show.
#include "cover/localised_art.h"
#include "fixture.h"

namespace {

using covertest::Book;
using covertest::kToMainPage;

// Both lookups match the whole code, letter case included, so "IT" and the empty string fall back
// to inglese in each. The two tables differ on the same input: zh is cinese by device but inglese
// by platform, and zh-CN is the reverse.
TEST(LanguageTables, DeviceCodeAndPlatformStringEachHaveTheirOwnRows) {
    struct Case {
        const char* code;
        const char* byDevice;
        const char* byPlatform;
    };
    const Case cases[] = {
        {"it", "italiano", "italiano"},   {"xu", "inglese", "inglese"},     {"nb", "norvegese", "inglese"},
        {"nn", "norvegese", "inglese"},   {"no", "norvegese", "inglese"},   {"da", "danese", "inglese"},
        {"th", "tailandese", "inglese"},  {"zh", "cinese", "inglese"},      {"zh-CN", "inglese", "cinese"},
        {"zh-TW", "inglese", "inglese"},  {"pt", "portoghese", "portoghese"}, {"tr", "turco", "turco"},
        {"pl", "inglese", "inglese"},     {"IT", "inglese", "inglese"},     {"", "inglese", "inglese"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book::labelForDeviceLanguage(c.code), c.byDevice) << c.code;
        EXPECT_EQ(book::labelForPlatformLanguage(c.code), c.byPlatform) << c.code;
    }
    // The offline message has a looser choice to make: it-IT carries a region, does not equal it,
    // and so falls back to inglese.
    for (const char* s : {"it", "it-IT", "en", "IT"})
        EXPECT_EQ(book::labelForOfflineMessage(s), std::string_view(s) == "it" ? "italiano" : "inglese") << s;
}

class LocalisedArt : public Book {};

TEST_F(LocalisedArt, EachDrawingHoldsAtTheLanguageOfItsOwnCode) {
    struct Case {
        std::vector<std::string> preferred;
        std::string system;
        const char* title;  // also the more-apps button
        const char* sign;
        const char* message;
    };
    // The title follows the first preferred language, the sign and the message the system
    // language. With en-GB before it-IT and a system set to it, the title is inglese and the other
    // two are italiano. The device table gives inglese for zh-TW itself, so a cinese title needs
    // the region taken off before the lookup.
    const Case cases[] = {
        {{"nb-NO"}, "nb", "norvegese", "inglese", "inglese"},
        {{"zh-TW"}, "zh-TW", "cinese", "inglese", "inglese"},
        {{"en-GB", "it-IT"}, "it", "inglese", "italiano", "italiano"},
        {{"fr-FR"}, "fr", "francese", "francese", "inglese"},
        {{"zh-CN"}, "zh-CN", "cinese", "cinese", "inglese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        rt::DeviceInfo device;
        device.preferredLanguages = c.preferred;
        device.systemLanguage = c.system;
        const std::string title(c.title);
        // The message is read on the credits page without any load error: its language frame is
        // set even while it stays unseen. Waiting for it to stop keeps the label from being read
        // too early.
        ASSERT_EQ(read(std::string(kToMainPage) + "expect label transizione.titolo_app " + title +
                           "\nexpect label transizione.content_btn_credits_52.moreapps_btn.scritta " + title +
                           "\nexpect label transizione.perigrandi " + c.sign +
                           "\npress transizione.content_btn_credits_52.btn_credits\nwait scene CREDITS\n"
                           "wait stopped mc_messaggio_errore\nexpect frame mc_messaggio_errore >11\n"
                           "expect label mc_messaggio_errore " + c.message + "\n",
                       device),
                  0)
            << errors.str();
    }
}

}  // namespace
