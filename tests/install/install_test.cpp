// The player as a family gets it: installed into a folder of its own (as a
// package would put it under /usr), run from there with nothing of the source
// or build tree in reach, and its desktop entry and metainfo as the desktop's
// validators read them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/book.h"
#include "app/data_dir.h"
#include "tests/support/shell_words.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "org.example.books.storybook";

using testsupport::quoted;
using testsupport::slurp;

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome shell(const std::string& command, const fs::path& scratch) {
    const fs::path out = scratch / "out.txt";
    const int rc = std::system((command + " >" + quoted(out.string()) + " 2>&1").c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(out)};
}

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// One installation for every test of the suite: it copies tens of megabytes.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "storybook-install-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = new fs::path(tmpl);
        const Outcome r = shell("DESTDIR=" + quoted((*root / "dest").string()) + " " + quoted(STORYBOOK_CMAKE) +
                                " --install " + quoted(STORYBOOK_BUILD_DIR) + " --prefix /usr",
                            *root);
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (root) fs::remove_all(*root, ec);
        delete root;
        root = nullptr;
    }
    static fs::path usr() { return *root / "dest" / "usr"; }

    // The installed executable with a bare environment, from /, so that only
    // what it finds from its own place can serve it.
    static Outcome storybook(const std::string& args) {
        return shell("cd / && env -i PATH=/usr/bin:/bin HOME=" + quoted((*root / "home").string()) +
                         " XDG_DATA_DIRS=/nonexistent ASAN_OPTIONS=detect_leaks=0 " +
                         quoted((usr() / "bin" / "storybook").string()) + " " + args,
                     *root);
    }

    static fs::path* root;
};
fs::path* Installed::root = nullptr;

TEST_F(Installed, TheTreeHoldsTheProgramItsDataAndItsDesktopEntry) {
    for (const std::string& rel : std::vector<std::string>{"bin/storybook", "share/storybook/timelines/story.json",
                                  "share/storybook/sounds/catalogue.json", "share/storybook/sounds/AMBIENTEESTERNO.wav",
                                  "share/storybook/art/COPERTINA_1-cielo.svg",
                                  "share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
                                  "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
                                  "share/icons/hicolor/256x256/apps/" + kAppId + ".png"})
        EXPECT_TRUE(fs::is_regular_file(usr() / rel)) << rel;
    // The web view's helper, where the installed player looks for it, when the build made one.
    if (fs::exists(fs::path(STORYBOOK_BUILD_DIR) / "bin" / "storybook-web")) {
        EXPECT_TRUE(fs::is_regular_file(usr() / "libexec" / "storybook" / "storybook-web"));
    }
    // Regular files, not links back into the tree it was built in.
    EXPECT_FALSE(fs::is_symlink(usr() / "share" / "storybook" / "timelines"));
    EXPECT_FALSE(fs::is_symlink(usr() / "share" / "storybook" / "sounds" / "catalogue.json"));
}

TEST_F(Installed, ItFindsItsOwnDataAndReadsTheBookHeadless) {
    const Outcome check = storybook("--check-assets");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_TRUE(check.out.starts_with("assets: " + (usr() / "share" / "storybook").string() + "\n")) << check.out;
    EXPECT_NE(check.out.find("sounds ok"), std::string::npos) << check.out;

    std::ofstream(*root / "read.txt") << "wait scene COPERTINA\nwait frames 300\nexpect scene COPERTINA\n";
    const Outcome reading = storybook("--headless --strict --store " + quoted((*root / "store").string()) + " --script " +
                               quoted((*root / "read.txt").string()) + " --trace -");
    EXPECT_EQ(reading.status, 0) << reading.out;
    EXPECT_NE(reading.out.find("sound play APPVORNI_MUSICA_TITOLO"), std::string::npos) << reading.out;
}

TEST_F(Installed, WithoutItsDataItSaysWhereItLooked) {
    // A copy of the executable alone: nothing beside it, nothing in the data folders named.
    fs::create_directories(*root / "alone" / "bin");
    fs::copy_file(usr() / "bin" / "storybook", *root / "alone" / "bin" / "storybook");
    const Outcome r = shell("cd / && env -i PATH=/usr/bin:/bin XDG_DATA_DIRS=/nonexistent ASAN_OPTIONS=detect_leaks=0 " +
                            quoted((*root / "alone" / "bin" / "storybook").string()) + " --headless --max-frames 1",
                        *root);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("storybook: cannot find the book's data (looked in " +
                         (*root / "alone" / "share" / "storybook").string() + " and /nonexistent/storybook); name its folder with --assets DIR"),
              std::string::npos)
        << r.out;
}

TEST_F(Installed, TheDesktopEntryAndMetainfoPassTheirValidators) {
    if (!onPath("desktop-file-validate") || !onPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/install-deps.sh installs them)";
    const Outcome entry = shell("desktop-file-validate " + quoted((usr() / "share/applications" / (kAppId + ".desktop")).string()), *root);
    EXPECT_EQ(entry.status, 0) << entry.out;
    EXPECT_EQ(entry.out, "") << "not even a hint";
    // The tree as a software centre reads it: metainfo, the desktop entry it launches, the icons.
    const Outcome tree = shell("appstreamcli validate-tree --no-net " + quoted(usr().string()), *root);
    EXPECT_EQ(tree.status, 0) << tree.out;
}

TEST_F(Installed, EveryScreenshotTheMetainfoShowsIsOneOfTheBooks) {
    const std::string xml = slurp(usr() / "share/metainfo" / (kAppId + ".metainfo.xml"));
    const std::regex image("<image>[^<]*/([^/<]+)</image>");
    std::set<std::string> shown;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it)
        shown.insert((*it)[1]);
    EXPECT_GE(shown.size(), 3u) << xml;
    for (const std::string& name : shown)
        EXPECT_TRUE(fs::is_regular_file(fs::path(STORYBOOK_SOURCE_DIR) / "docs" / "screenshots" / name)) << name;
    EXPECT_NE(xml.find("<release version=\"" STORYBOOK_VERSION "\""), std::string::npos) << xml;
    // At the publisher's site, the same setting the player's web pages follow.
    EXPECT_NE(xml.find("<image>" STORYBOOK_SITE_ROOT "/"), std::string::npos) << xml;
}

// What a family sees the book called is its cover's title, in their language:
// in the menu, in a software centre, on the window and on the page. The engine
// and its package keep their own name, storybook.
TEST_F(Installed, TheMenuTheSoftwareCentreTheWindowAndThePageNameTheBookAlike) {
    auto titleIn = [](const std::string& language) {
        rt::DeviceInfo device;
        device.preferredLanguages = {language};
        return app::bookTitle(device);
    };
    const std::string english = titleIn("en");
    EXPECT_EQ(english, "Big Cat and Little Cat");

    // Every name a file gives, by language ("" for the one without): each the title in that language.
    auto namesAlike = [&](const std::string& text, const std::regex& name) {
        std::set<std::string> languages;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
            const std::string language = (*it)[2];
            EXPECT_EQ((*it)[3], language.empty() ? english : titleIn(language)) << (*it)[0];
            languages.insert(language);
        }
        return languages;
    };
    const std::string entry = slurp(usr() / "share/applications" / (kAppId + ".desktop"));
    const std::set<std::string> languages = namesAlike(entry, std::regex("\\nName(\\[([a-z]+)\\])?=([^\\n]*)"));
    EXPECT_GE(languages.size(), 16u) << entry;
    EXPECT_NE(entry.find("\nExec=storybook\n"), std::string::npos) << entry;

    const std::string xml = slurp(usr() / "share/metainfo" / (kAppId + ".metainfo.xml"));
    const std::set<std::string> metaLanguages = namesAlike(xml, std::regex("<name( xml:lang=\"([a-z]+)\")?>([^<]*)</name>"));
    EXPECT_EQ(metaLanguages, languages);
    EXPECT_NE(xml.find("<binary>storybook</binary>"), std::string::npos);

    // The page before the book names itself in the reader's language.
    const std::string page = slurp(fs::path(STORYBOOK_SOURCE_DIR) / "platform/web/site/index.html");
    EXPECT_NE(page.find("<title>" + english + "</title>"), std::string::npos);
    // The package files the book where the menu does.
    const std::string cpack = slurp(fs::path(STORYBOOK_BUILD_DIR) / "CPackConfig.cmake");
    EXPECT_NE(cpack.find("set(CPACK_DEBIAN_PACKAGE_SECTION \"education\")"), std::string::npos);
    EXPECT_NE(cpack.find("set(CPACK_PACKAGE_NAME \"storybook\")"), std::string::npos);
    EXPECT_NE(entry.find("Categories=Education;"), std::string::npos);
}

TEST(DataDir, TheFoldersLookedInFollowTheExecutableThenXdgDataDirs) {
    struct Case {
        const char* xdg;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, {"/opt/sb/share/storybook", "/usr/local/share/storybook", "/usr/share/storybook"}},
        {"", {"/opt/sb/share/storybook", "/usr/local/share/storybook", "/usr/share/storybook"}},
        {"/a:/b/", {"/opt/sb/share/storybook", "/a/storybook", "/b/storybook"}},
        // Relative entries are not data folders; the executable's own one is not looked in twice.
        {"rel:/opt/sb/share::/c", {"/opt/sb/share/storybook", "/c/storybook"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const fs::path& p : app::dataDirCandidates(fs::path("/opt/sb/bin/"), c.xdg)) got.push_back(p.string());
        EXPECT_EQ(got, c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    EXPECT_EQ(app::dataDirCandidates(std::nullopt, "/d").size(), 1u);
}

TEST(DataDir, TheFirstFolderWithTimelinesWins) {
    std::string tmpl = (fs::temp_directory_path() / "storybook-datadir-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir(tmpl);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "first" / "timelines");
    fs::create_directories(dir / "second" / "timelines");
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(app::findDataDir({dir / "none", dir / "empty", dir / "file", dir / "first", dir / "second"}),
              dir / "first");
    EXPECT_EQ(app::findDataDir({dir / "empty"}), std::nullopt);
    fs::remove_all(dir);
}

}  // namespace
