/*
 * Checks what startup derives from the device and the web settings: the language code, the three
 * links, the stage width and the exit defaults. Most tests fill a StoryGlobals through runStartup
 * and read it back, as fields or as the text of globalsText. Others call linksFor,
 * computeDeviceProfile or isSiteRoot directly, where settings or edge cases matter more than the
 * whole run.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/trace.h"
#include "shell/settings.h"
#include "shell/story_globals.h"

namespace {

const std::string kRoot = "https://books.example.org";
// Stays percent-encoded because the links are compared as plain text, character by character.
const std::string kThaiMoreApps =
    "/th/%E0%B9%81%E0%B8%AD%E0%B8%9B%E0%B8%AD%E0%B8%B7%E0%B9%88%E0%B8%99%E0%B9%86/";

// The default screen is 4:3, which gives the authored stage width of 1024, so tests about language
// need not care about size.
rt::DeviceInfo deviceWith(std::vector<std::string> languages, int w = 1024, int h = 768) {
    rt::DeviceInfo d;
    d.preferredLanguages = std::move(languages);
    d.screenWidth = w;
    d.screenHeight = h;
    return d;
}

// Reads the slug from the default settings, so expected addresses follow that table when a slug
// changes. It fits only tests that run with default settings, and at() throws for a code that has
// no row.
std::string slug(const std::string& code) { return book::WebSettings{}.titleSlugs.at(code); }

// One device language list with the code and the link paths that startup must derive from it.
struct LanguageCase {
    std::vector<std::string> preferred;
    std::string code;
    std::string credits;  // after the site root
    std::string moreApps;
};

// Only the first preferred language counts, cut to its first two characters: "pt-BR" before
// "en-US" gives "pt". A code without pages of its own is still kept as the code, while its links
// go to the English pages, as with "el". An empty list gives "en".
std::vector<LanguageCase> languageCases() {
    const std::string en = "/en/credits/" + slug("en") + "/";
    // The three Norwegian codes share the /nb/ pages, and their credits address ends in the
    // Swedish slug.
    const std::string nbCredits = "/nb/credits/" + slug("sv") + "/";
    return {
        {{"pt-BR", "en-US"}, "pt", "/pt-pt/credits/" + slug("pt") + "/", "/pt-pt/outras-aplicacoes/"},
        {{"zh-Hant"}, "zh", "/zh-hans/credits/" + slug("zh") + "/", "/zh-hans/zh-more-apps/"},
        {{"zh-Hans"}, "zh", "/zh-hans/credits/" + slug("zh") + "/", "/zh-hans/zh-more-apps/"},
        {{"nb-NO"}, "nb", nbCredits, "/nb/andre-apper/"},
        {{"no"}, "no", nbCredits, "/nb/andre-apper/"},
        {{"nn"}, "nn", nbCredits, "/nb/andre-apper/"},
        {{"sv-SE"}, "sv", "/sv/credits/" + slug("sv") + "/", "/sv/andra-appar/"},
        {{"it-IT"}, "it", "/credits/" + slug("it") + "/", "/more-apps/"},
        {{"fr-CA"}, "fr", "/fr/credits/" + slug("fr") + "/", "/fr/plus-dapplications/"},
        {{"de"}, "de", "/de/credits/" + slug("de") + "/", "/de/weitere-app/"},
        {{"th-TH"}, "th", "/th/credits/" + slug("th") + "/", kThaiMoreApps},
        {{"en-GB"}, "en", en, "/en/more-apps/"},
        {{"el-GR"}, "el", en, "/en/more-apps/"},
        {{"pl"}, "pl", en, "/en/more-apps/"},
        {{"x"}, "x", en, "/en/more-apps/"},
        {{"xu"}, "xu", en, "/en/more-apps/"},
        {{"EN"}, "EN", en, "/en/more-apps/"},
        {{"FR-fr"}, "FR", en, "/en/more-apps/"},  // no case folding: upper case has no row
        {{}, "en", en, "/en/more-apps/"},
    };
}

TEST(StartupLinks, LanguageTableFromFirstPreferredLanguage) {
    for (const LanguageCase& c : languageCases()) {
        const std::string label = c.preferred.empty() ? "(none)" : c.preferred.front();
        SCOPED_TRACE(label);
        // Fresh globals for each case, so a link left by the previous language cannot make this
        // one pass.
        book::StoryGlobals g;
        book::runStartup(g, deviceWith(c.preferred), book::WebSettings{});
        EXPECT_EQ(g.linguaDispositivo, c.code);
        EXPECT_EQ(g.link_credits, kRoot + c.credits);
        EXPECT_EQ(g.link_moreapps, kRoot + c.moreApps);
        EXPECT_EQ(g.link_exit, kRoot + "/exit");
    }
}

TEST(StartupLinks, AddressesFollowTheConfiguredSiteRoot) {
    book::WebSettings s;
    s.siteRoot = "http://pages.example.net/";  // trailing slash must not double up
    // There is no "nb" row because Norwegian credits take the slug of "sv", here "nordic-slug".
    s.titleSlugs = {{"en", "english-slug"}, {"sv", "nordic-slug"}};
    const book::LinkSet nb = book::linksFor("nb", s);
    EXPECT_EQ(nb.credits, "http://pages.example.net/nb/credits/nordic-slug/");
    EXPECT_EQ(nb.moreApps, "http://pages.example.net/nb/andre-apper/");
    EXPECT_EQ(nb.exit, "http://pages.example.net/exit");
    // A language whose slug the settings leave out still gets a usable page.
    EXPECT_EQ(book::linksFor("de", s).credits, "http://pages.example.net/de/credits/english-slug/");
}

TEST(StartupLinks, DefaultsStayOnHttpsWithASlugPerLanguage) {
    const book::WebSettings s;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(s.siteRoot.rfind("https://", 0), 0u);
    for (const char* code : {"fr", "ko", "nl", "en", "de", "it", "ja", "sv", "pt", "ru", "es", "zh", "tr", "no", "nn",
                             "nb", "da", "th"}) {
        SCOPED_TRACE(code);
        const book::LinkSet l = book::linksFor(code, s);
        for (const std::string* a : {&l.credits, &l.moreApps, &l.exit}) EXPECT_EQ(a->rfind("https://", 0), 0u) << *a;
        // An empty slug would leave two slashes in a row after "credits".
        EXPECT_EQ(l.credits.find("credits//"), std::string::npos) << l.credits;
    }
}

TEST(StartupProfile, StageWidthFollowsScreenAspect) {
    struct Case {
        int w, h;
        double width;
    };
    // The height is fixed at 768 and the width is 768 * w / h: 1920 by 1080 gives about 1365.33,
    // and the upright 768 by 1024 gives 576, narrower than the authored stage.
    for (const Case& c : {Case{1024, 768, 1024}, Case{2048, 1536, 1024}, Case{1920, 1080, 768.0 * 16 / 9},
                          Case{1280, 720, 768.0 * 16 / 9}, Case{768, 1024, 768.0 * 768 / 1024}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const book::DeviceProfile p = book::computeDeviceProfile(deviceWith({"en"}, c.w, c.h));
        EXPECT_DOUBLE_EQ(p.aspect_ratio, static_cast<double>(c.w) / c.h);
        EXPECT_DOUBLE_EQ(p.larghezza_proporzionata_allo_stage, c.width);
        book::StoryGlobals g;
        // Cleared first, so the 768 expected below must have been written by runStartup.
        g.stagefullScreenHeight = 0;
        book::runStartup(g, deviceWith({"en"}, c.w, c.h), book::WebSettings{});
        EXPECT_DOUBLE_EQ(g.stagefullScreenWidth, c.width);
        EXPECT_EQ(g.stagefullScreenHeight, 768);
    }
    // 4:3 lands on the authored width exactly, not merely close to it.
    EXPECT_EQ(book::computeDeviceProfile(deviceWith({"en"}, 1024, 768)).larghezza_proporzionata_allo_stage, 1024.0);
}

TEST(StartupExitSettings, StartupRestoresTheDefaults) {
    book::StoryGlobals g;
    // All three start away from their defaults; otherwise the test would pass even if startup left
    // them alone.
    g.label_scena = "uscita_livello_15";
    g.height_uscita = 900;
    g.time_uscita = 2.5;
    book::runStartup(g, deviceWith({"it-IT"}), book::WebSettings{});
    EXPECT_EQ(g.label_scena, "uscita_livello");
    EXPECT_EQ(g.height_uscita, 1700);
    EXPECT_EQ(g.time_uscita, 1);
}

TEST(StartupGlobals, TextInTableOrder) {
    book::StoryGlobals g;
    book::runStartup(g, deviceWith({"th-TH"}, 1920, 1080), book::WebSettings{});
    // A vector of pairs, not a map, because the order of the rows is part of what is compared. The
    // last six values are not set by startup and print as "none".
    const std::vector<std::pair<std::string, std::string>> expected{
        {"linguaDispositivo", "th"},
        {"stagefullScreenWidth", rt::formatNumber(768.0 * 1920 / 1080)},
        {"stagefullScreenHeight", "768"},
        {"link_credits", kRoot + "/th/credits/" + slug("th") + "/"},
        {"link_moreapps", kRoot + kThaiMoreApps},
        {"link_exit", kRoot + "/exit"},
        {"label_scena", "uscita_livello"},
        {"height_uscita", "1700"},
        {"time_uscita", "1"},
        {"GATTONE_frame", "none"},
        {"GATTINO_frame", "none"},
        {"credits_x_original", "none"},
        {"more_apps_x_original", "none"},
        {"cane_frame", "none"},
        {"cane_testa_frame", "none"},
    };
    EXPECT_EQ(book::globalsText(g), expected);
    // The width row above is built with formatNumber itself, so this pins the actual digits: 768 *
    // 1920 / 1080 printed in full.
    EXPECT_EQ(expected[1].second, "1365.3333333333333");
}

TEST(StartupGlobals, PresentValuesPrintAsNumbers) {
    book::StoryGlobals g;
    g.GATTONE_frame = 42;
    g.GATTINO_frame = 1;
    g.credits_x_original = -12.5;
    // Zero is a value that is present, so it must print as "0" and not as "none".
    g.more_apps_x_original = 0;
    g.cane_frame = 300;
    g.cane_testa_frame = 7;
    g.time_uscita = 0.75;
    // Looked up by name here, since the row order is checked in the test above.
    std::map<std::string, std::string> text;
    for (const auto& [n, v] : book::globalsText(g)) text[n] = v;
    EXPECT_EQ(text.at("GATTONE_frame"), "42");
    EXPECT_EQ(text.at("GATTINO_frame"), "1");
    EXPECT_EQ(text.at("credits_x_original"), "-12.5");
    EXPECT_EQ(text.at("more_apps_x_original"), "0");
    EXPECT_EQ(text.at("cane_frame"), "300");
    EXPECT_EQ(text.at("cane_testa_frame"), "7");
    EXPECT_EQ(text.at("time_uscita"), "0.75");
}

TEST(SiteRoot, OnlyHttpAndHttpsRootsThatPagePathsCanFollow) {
    struct Case {
        const char* root;
        bool ok;
    };
    // A root needs an http or https scheme, in either case, and a host; a port alone is not
    // enough. A query or fragment is refused because page paths are appended to the root and would
    // end up inside it. User names, spaces and line breaks are refused too, while a port or a path
    // after the host is fine.
    const Case cases[] = {
        {"https://books.example.org", true},
        {"http://127.0.0.1:8080", true},
        {"HTTPS://Books.Example.org/", true},
        {"https://example.org/books", true},
        {"ftp://books.example.org", false},
        {"file:///srv/site", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:8080", false},
        {"https://example.org/?lang=en", false},
        {"https://example.org/#top", false},
        {"https://user@example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(book::isSiteRoot(c.root), c.ok) << c.root;
    // The built-in default must pass the same check as a configured root.
    EXPECT_TRUE(book::isSiteRoot(book::kDefaultSiteRoot));
}

}  // namespace
