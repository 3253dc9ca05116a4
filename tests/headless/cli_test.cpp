// The storybook executable as a tester uses it: options, exit statuses and
// the trace of a whole reading.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <regex>
#include <string>

#include "shell/settings.h"

namespace {

namespace fs = std::filesystem;

// Copies the file byte for byte through the stream buffer. A file that is missing or cannot be
// opened gives an empty string, just as an empty file does, so a check on the text also fails when
// the file was never written.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, since std::ofstream creates a file but no folders. The stream is
// a temporary that closes at the end of its statement, so the whole text is on disk before a test
// starts the executable on it.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Makes a path one shell word, so that spaces and signs such as ^ reach the executable as they
// are. This holds as long as the path has no single quote of its own, which would end the word
// early.
std::string quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs the real executable in a child process through the shell and compares its exit status and
// output. Tests share nothing: each has its own folder for scripts, stores, traces and the
// captured output, made empty in SetUp and deleted in TearDown.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name together keep test processes running side by side out
        // of each other's folders. An old folder of the same name is removed first, so that a
        // store or trace left in it cannot change a result.
        dir = fs::temp_directory_path() /
              ("storybook_cli_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Exec {
        // -1 marks a run that did not exit by itself, for example one ended by a signal. An exit
        // status lies between 0 and 255, so a check for 0, 1 or 2 cannot mistake such a run for a
        // normal one.
        int status = -1;
        std::string out, err;
    };

    // Runs the executable with `args` (shell words) from the source tree, its
    // standard output going to `out` (by default a file read back), its
    // environment changed by `env` (words for env(1)).
    Exec storybook(const std::string& args, const std::string& out = {}, const std::string& env = {}) {
        // The cd lets arguments such as assets/scripts/reading.txt be given relative to the source
        // tree. `args` goes in unquoted, so callers quote their own paths and may use shell forms
        // such as $(printf ...). The env words stand directly before the executable and so change
        // its environment, not that of the shell.
        const std::string cmd = "cd " + quote(STORYBOOK_SOURCE_DIR) + " && " + (env.empty() ? "" : "env " + env + " ") +
                                quote(fs::path(STORYBOOK_BIN_DIR) / "storybook") + " " + args + " > " +
                                (out.empty() ? quote(dir / "out") : out) + " 2> " + quote(dir / "err");
        const int rc = std::system(cmd.c_str());
        Exec e;
        // std::system gives a wait status, not the exit code itself: WEXITSTATUS has a meaning
        // only once WIFEXITED has said that the process exited normally.
        e.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        // When `out` sends the output elsewhere, this run does not write the file "out" in the
        // test's folder. What is read here is then empty or left by an earlier run of the same
        // test, so e.out should not be checked after such a call.
        e.out = readFile(dir / "out");
        e.err = readFile(dir / "err");
        return e;
    }

    // Gives a word for the command line, quotes included, not a path to open. Two runs in one test
    // that must not see each other's saved values need two different names.
    std::string store(const std::string& name) { return quote(dir / name); }

    // The names "out" and "err" in this folder are taken by storybook(), which overwrites them on
    // each run that uses them.
    fs::path dir;
};

TEST_F(Cli, HelpListsEveryOption) {
    const Exec e = storybook("--help");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
    // Each option is looked for with a line break and two spaces before it and a space after it.
    // It must therefore open its own help line with its value spelled in full; a mention inside
    // another option's description does not count.
    for (const char* option : {"--headless", "--script FILE", "--trace FILE|-", "--seed N", "--lang CODE[,CODE...]",
                               "--system-lang S", "--screen WxH", "--dpi N", "--manufacturer S", "--store DIR",
                               "--max-frames N", "--assets DIR", "--strict", "--check-assets", "--help", "--version",
                               "--scene NAME", "--fullscreen", "--window WxH", "--preset phone|tablet", "--debug",
                               "--screenshot FILE", "--at-frame N", "--stats", "--site-root URL",
                               "--volume [KIND=]N[,...]", "--mute"})
        EXPECT_NE(e.out.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n" << e.out;
    EXPECT_NE(e.out.find("900"), std::string::npos) << "the default run length is documented";
    // The expected text is built from the constant in shell/settings.h, so a change of the default
    // needs no change here, while a help text that no longer agrees with it fails.
    EXPECT_NE(e.out.find("(default " + std::string(book::kDefaultSiteRoot) + ")"), std::string::npos) << e.out;
}

TEST_F(Cli, Version) {
    const Exec e = storybook("--version");
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.out.starts_with("storybook ")) << e.out;
    // Exactly one line break means the version is a single finished line, with nothing printed
    // after it.
    EXPECT_EQ(std::count(e.out.begin(), e.out.end(), '\n'), 1);
}

TEST_F(Cli, BadCommandLinesAreOneLineAndStatus2) {
    struct Case {
        const char* args;
        const char* error;
    };
    // Some cases sit on an edge. 0x768 is a width of zero, not a hexadecimal number.
    // 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit number can hold.
    // After --seed the word -1 is taken as a value and refused, but after --trace the word --seed
    // counts as the next option, so the value is missing. In the last case the octal bytes 302 and
    // 233 are the UTF-8 form of one control character, and each byte is escaped by itself.
    const Case cases[] = {
        {"--screen 12x", "storybook: bad value for --screen: '12x' (expected WxH)"},
        {"--screen=0x768", "storybook: bad value for --screen: '0x768' (expected WxH)"},
        {"--seed -1", "storybook: bad value for --seed: '-1' (expected a whole number, 0 or more)"},
        {"--seed 18446744073709551616",
         "storybook: bad value for --seed: '18446744073709551616' (expected a whole number, 0 or more)"},
        {"--dpi nan", "storybook: bad value for --dpi: 'nan' (expected a number above 0, at most 2000)"},
        {"--max-frames 1e3", "storybook: bad value for --max-frames: '1e3' (expected a whole number, 0 or more)"},
        {"--lang pt_BR,",
         "storybook: bad value for --lang: 'pt_BR,' (expected language codes such as pt-BR, separated by commas)"},
        {"--seed", "storybook: missing value for --seed (N)"},
        {"--trace --seed 3", "storybook: missing value for --trace (FILE|-)"},
        {"--headless --bogus", "storybook: unknown option '--bogus' (see --help)"},
        {"-h", "storybook: unexpected argument '-h' (see --help)"},
        {"reading.txt", "storybook: unexpected argument 'reading.txt' (see --help)"},
        {"--strict=yes", "storybook: --strict takes no value"},
        {"--window 1280x", "storybook: bad value for --window: '1280x' (expected WxH)"},
        {"--preset desktop", "storybook: bad value for --preset: 'desktop' (expected phone or tablet)"},
        {"--at-frame -3", "storybook: bad value for --at-frame: '-3' (expected a whole number, 0 or more)"},
        {"--volume 101", "storybook: bad value for --volume: '101' (expected levels 0 to 100, each alone or after "
                         "music=, ambient=, voice= or effect=)"},
        {"--volume 40,loud=3", "storybook: bad value for --volume: '40,loud=3' (expected levels 0 to 100, each alone "
                               "or after music=, ambient=, voice= or effect=)"},
        {"--volume music=", "storybook: bad value for --volume: 'music=' (expected levels 0 to 100, each alone or "
                            "after music=, ambient=, voice= or effect=)"},
        {"--site-root file:///srv/site",
         "storybook: bad value for --site-root: 'file:///srv/site' (expected http:// or https:// and a host, with no "
         "query or fragment)"},
        // Values are echoed with their control characters escaped: one line, nothing for the terminal.
        {"--screen \"$(printf '12\\nx\\033[2J')\"",
         "storybook: bad value for --screen: '12%0Ax%1B[2J' (expected WxH)"},
        {"\"$(printf '\\302\\2332J')\"", "storybook: unexpected argument '%C2%9B2J' (see --help)"},
    };
    for (const Case& c : cases) {
        const Exec e = storybook(c.args);
        EXPECT_EQ(e.status, 2) << c.args;
        // Compares the whole of standard error, so a second message or a usage text after the
        // error would fail the case.
        EXPECT_EQ(e.err, std::string(c.error) + "\n") << c.args;
        EXPECT_EQ(e.out, "") << c.args;
    }
}

TEST_F(Cli, InputThatCannotBeUsedIsStatus2) {
    writeFile(dir / "bad.txt", "wait frames 1\ntapp x\nswipe a 2 0\n");
    // 1 shifted left by 20 is 1048576 bytes, exactly 1 MiB. One byte more makes the smallest file
    // that is over the limit.
    writeFile(dir / "huge.txt", std::string((1u << 20) + 1, '\n'));
    struct Case {
        std::string args;
        std::string error;
    };
    // These errors carry their own line breaks because one case expects two lines. /dev/zero has
    // no end and no useful size, so there the limit has to stop the reading itself; the ordinary
    // file that is too large is refused with its exact size.
    const Case cases[] = {
        {"--script " + quote(dir / "none.txt"),
         "storybook: cannot read script '" + (dir / "none.txt").string() + "': no such file\n"},
        {"--script " + quote(dir), "storybook: cannot read script '" + dir.string() + "': a folder, not a file\n"},
        {"--script /dev/zero", "storybook: cannot read script '/dev/zero': larger than the limit of 1 MiB\n"},
        {"--script " + quote(dir / "huge.txt"), "storybook: cannot read script '" + (dir / "huge.txt").string() +
                                                     "': the file is 1048577 bytes, larger than the limit of 1 MiB\n"},
        {"--script " + quote(dir / "bad.txt"),
         "script line 2: unknown command 'tapp'\nscript line 3: swipe: bad DX '2' (expected -1, 0 or 1)\n"},
        {"--assets " + quote(dir / "nowhere"),
         "storybook: cannot read assets: no folder '" + (dir / "nowhere" / "timelines").string() + "'\n"},
        {"--trace " + quote(dir / "no" / "such" / "dir" / "t.txt"),
         "storybook: cannot write trace file '" + (dir / "no" / "such" / "dir" / "t.txt").string() +
             "': No such file or directory\n"},
        {"--scene NO_SUCH_SCENE", "storybook: the story timeline has no scene 'NO_SUCH_SCENE'\n"},
    };
    for (const Case& c : cases) {
        const Exec e = storybook("--headless --store " + store("s") + " " + c.args);
        EXPECT_EQ(e.status, 2) << c.args;
        EXPECT_EQ(e.err, c.error) << c.args;
    }
}

TEST_F(Cli, ATraceThatCannotBeWrittenWholeIsStatus2) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    // The book opens on COPERTINA, so this expectation fails on its own with status 1. The last
    // case uses it to show which of two failures decides the status.
    writeFile(dir / "fails.txt", "expect scene 00_INTRO\n");
    // Ends with the option still waiting for its value: each case goes on with a script and then
    // its trace target.
    const std::string run = "--headless --store " + store("s") + " --script ";
    struct Case {
        std::string args;
        std::string out;
        std::string error;
    };
    const std::string lost = ": No space left on device; the trace is incomplete\n";
    // /dev/full is a Linux device on which writes fail as on a full disk. The second case reaches
    // it through the shell's redirection of standard output, so the error there names standard
    // output and no file.
    const Case cases[] = {
        {run + "assets/scripts/cover_start.txt --trace /dev/full", "",
         "storybook: cannot write the trace to file '/dev/full'" + lost},
        {run + "assets/scripts/cover_start.txt --trace -", "/dev/full",
         "storybook: cannot write the trace to standard output" + lost},
        // Lost output outweighs the run's own failure.
        {run + quote(dir / "fails.txt") + " --trace /dev/full", "",
         "script line 1: expect scene 00_INTRO: saw 'COPERTINA'\nstorybook: cannot write the trace to file "
         "'/dev/full'" + lost},
    };
    for (const Case& c : cases) {
        const Exec e = storybook(c.args, c.out);
        EXPECT_EQ(e.status, 2) << c.args;
        EXPECT_EQ(e.err, c.error) << c.args;
    }
}

TEST_F(Cli, AnOutputNeverOverwritesTheScriptHoweverItIsSpelled) {
    const std::string script = "wait frames 2\n";
    writeFile(dir / "s.txt", script);
    fs::create_directories(dir / "sub");
    fs::create_symlink(dir / "s.txt", dir / "link.txt");
    fs::create_hard_link(dir / "s.txt", dir / "hard.txt");
    const std::string shown = (dir / "s.txt").string();
    // The spellings differ in how they can be recognised. Removing dots settles the second and
    // third, and following the link settles the fourth. A hard link has no target to follow: it
    // shows as the same file only by the file's identity on disk.
    const std::string spellings[] = {
        quote(dir / "s.txt"), quote(dir / "sub" / ".." / "s.txt"), quote(dir / "." / "s.txt"),
        quote(dir / "link.txt"), quote(dir / "hard.txt"),
    };
    for (const std::string& trace : spellings) {
        const Exec e = storybook("--headless --store " + store("st") + " --script " + quote(dir / "s.txt") +
                                 " --trace " + trace);
        EXPECT_EQ(e.status, 2) << trace;
        EXPECT_TRUE(e.err.ends_with("' is the --script file; refusing to overwrite it\n")) << e.err;
        // The message is not enough: opening the trace for writing before the check would already
        // have emptied the script. The contents are therefore compared after each refusal.
        EXPECT_EQ(readFile(dir / "s.txt"), script) << trace;
    }
    // The script given through a link, the trace by its own name.
    Exec e = storybook("--headless --store " + store("st") + " --script " + quote(dir / "link.txt") + " --trace " +
                       quote(dir / "s.txt"));
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(readFile(dir / "s.txt"), script);
    // The screenshot is an output too, and the trace must not be lost under it.
    e = storybook("--store " + store("st") + " --replay " + quote(dir / "s.txt") + " --screenshot " +
                  quote(dir / "hard.txt"));
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.err, "storybook: --screenshot '" + (dir / "hard.txt").string() +
                         "' is the --replay file; refusing to overwrite it\n");
    // The file exists before the run, so trace and screenshot are two outputs naming one existing
    // file, with no input involved.
    writeFile(dir / "shot.png", "");
    e = storybook("--store " + store("st") + " --trace " + quote(dir / "shot.png") + " --screenshot " +
                  quote(dir / "shot.png"));
    EXPECT_EQ(e.status, 2);
    EXPECT_TRUE(e.err.ends_with("' is the --screenshot file; refusing to overwrite it\n")) << e.err;
    EXPECT_EQ(readFile(dir / "s.txt"), script);
    // A device is no file to lose, and another file is fine.
    e = storybook("--headless --store " + store("st") + " --script /dev/null --trace /dev/null");
    EXPECT_EQ(e.status, 0) << e.err;
    e = storybook("--headless --store " + store("st") + " --script " + quote(dir / "s.txt") + " --trace " +
                  quote(dir / "t.txt"));
    EXPECT_EQ(e.status, 0) << e.err;
    // The closing line shows that the allowed run went through to its end and that its trace
    // reached the file.
    EXPECT_TRUE(readFile(dir / "t.txt").ends_with("3 end\n"));
}

// What is in `root`, file by file, without following links: each file's
// contents, each link's target.
std::map<std::string, std::string> tree(const fs::path& root) {
    // A std::map is ordered by name, so two snapshots of the same files compare equal even if the
    // folders are listed in a different order.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        // Works on the text of the path alone. A function that resolves links would file a linked
        // entry under its target's name.
        const std::string name = e.path().lexically_relative(root).string();
        // The link test has to come first, because is_regular_file follows links: a link to a file
        // would otherwise be recorded by the contents of its target. A link whose target does not
        // exist is recorded like the others.
        if (e.is_symlink()) files[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) files[name] = readFile(e.path());
        else files[name] = "(folder)";
    }
    return files;
}

// Laid out as the build tree lays out its data: share/storybook links to the
// timelines and drawings, and to generated sounds, whose catalogue links back.
TEST_F(Cli, NoOutputWritesIntoTheDataOrTheStoreFolderAndNoStoreIntoTheData) {
    const fs::path book = dir / "book";
    const fs::path data = book / "share" / "storybook";
    // Made anew for each case, so that each case shows its own fault.
    const auto makeBook = [&] {
        fs::remove_all(book);
        // The smallest book that starts: a STORIA timeline of three frames and a sound catalogue
        // without sounds. The accepted cases need it to run through with status 0.
        writeFile(book / "src" / "timelines" / "story.json", R"({"clips": {"STORIA": {"frames": 3}}})");
        writeFile(book / "src" / "sounds" / "catalogue.json", R"({"sounds": []})");
        fs::create_directories(book / "src" / "art");
        fs::create_directories(book / "gen" / "sounds");
        // Puts src/sounds/catalogue.json among the book's data although no folder link leads to
        // src/sounds. It is found only by looking at the entries below the linked sounds folder.
        fs::create_symlink(book / "src" / "sounds" / "catalogue.json", book / "gen" / "sounds" / "catalogue.json");
        fs::create_directories(data);
        fs::create_symlink(book / "src" / "timelines", data / "timelines");
        fs::create_symlink(book / "src" / "art", data / "art");
        fs::create_symlink(book / "gen" / "sounds", data / "sounds");
        // A store file with a value in it, so that overwriting or emptying it would show when the
        // snapshots are compared.
        writeFile(book / "store" / "^finali_scene.json", "{\"values\": {\"finali\": 1.0}, \"version\": 1}\n");
        fs::create_symlink(book / "store", book / "storelink");
        // The target does not exist. Writing through this link would create ghost.json among the
        // timelines, while the link itself lies outside the data folder.
        fs::create_symlink(book / "src" / "timelines" / "ghost.json", book / "ghost");
        // Shares its contents on disk with story.json, so writing to this name would change the
        // timeline, though no part of the path points to the data folder.
        fs::create_hard_link(book / "src" / "timelines" / "story.json", book / "hard.json");
    };

    enum class Refused { no, inData, inStore, storeInData };
    struct Case {
        std::string option;  // and its value
        // For --trace and --screenshot this is the output file; for --store it is the store folder
        // itself.
        fs::path file;
        Refused refused;
    };
    const Case cases[] = {
        // A timeline, through the link the data folder has.
        {"--trace", data / "timelines" / "story.json", Refused::inData},
        // A new file the loader would read as a timeline, named where the link leads.
        {"--trace", book / "src" / "timelines" / "new.json", Refused::inData},
        // A file linked in below a linked folder.
        {"--trace", book / "src" / "sounds" / "catalogue.json", Refused::inData},
        {"--trace", book / "src" / ".." / "share" / "storybook" / "new.trace", Refused::inData},
        // A link to a timeline not there yet, and another name of one.
        {"--trace", book / "ghost", Refused::inData},
        {"--trace", book / "hard.json", Refused::inData},
        {"--screenshot", data / "art" / "shot.png", Refused::inData},
        // A store there is, and one there would be.
        {"--trace", book / "store" / "^finali_scene.json", Refused::inStore},
        {"--trace", book / "storelink" / "new.json", Refused::inStore},
        {"--screenshot", book / "store" / "shot.png", Refused::inStore},
        {"--store", data / "timelines", Refused::storeInData},
        {"--store", book / "src" / "timelines" / "saves", Refused::storeInData},
        // Beside them is fine, and the data folder itself may hold the stores (as under ~/.local).
        {"--trace", book / "store.trace", Refused::no},
        {"--trace", book / "share" / "storybook.trace", Refused::no},
        {"--store", data, Refused::no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.file.string());
        makeBook();
        const std::map<std::string, std::string> before = tree(book);
        // The --store cases give that option a second time, after the ordinary store. The refusal
        // must name the folder of the case, so the later value is the one that counts. One frame
        // is enough, since the cases are about where a run may write.
        const Exec e = storybook("--headless --max-frames 1 --assets " + quote(data) + " --store " +
                                 quote(book / "store") + " " + c.option + " " + quote(c.file));
        // Messages repeat the path as it was typed, for example still with src/.. in it, and not
        // the place it leads to.
        const std::string named = "storybook: " + c.option + " '" + c.file.string() + "' lies in the ";
        switch (c.refused) {
        case Refused::no:
            EXPECT_EQ(e.status, 0) << e.err;
            // Goes straight to the next case, since an accepted run may write and its tree may
            // differ. The refused cases use break instead, which leaves only the switch and leads
            // to the shared checks below it.
            continue;
        case Refused::inData:
            EXPECT_EQ(e.err, named + "data folder '" + data.string() + "'; refusing to write there\n");
            break;
        case Refused::inStore:
            EXPECT_EQ(e.err, named + "store folder '" + (book / "store").string() + "'; refusing to write there\n");
            break;
        case Refused::storeInData:
            EXPECT_EQ(e.err, "storybook: the store folder '" + c.file.string() + "' lies in the data folder '" +
                                 data.string() + "'; the book would read its stores as its own files\n");
            break;
        }
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(tree(book), before) << "nothing is written";
    }
}

TEST_F(Cli, AFailedCheckIsStatus1WithTheScriptLine) {
    writeFile(dir / "check.txt", "# the cover\nwait frames 9\nexpect scene 00_INTRO\nprint .\n");
    const Exec e = storybook("--headless --trace - --store " + store("s") + " --script " + quote(dir / "check.txt"));
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "script line 3: expect scene 00_INTRO: saw 'COPERTINA'\n");
    EXPECT_TRUE(e.out.ends_with("9 end failed\n")) << e.out;
}

TEST_F(Cli, BrokenAssetsAreStatus1) {
    // Three faults, each in its own folder: a STORIA clip with no frames, a sound book whose clip
    // has another name, and a book without a catalogue. Here the assets are found and are bad,
    // which is status 1; an assets folder that is not there at all is status 2 in the test of
    // unusable input.
    writeFile(dir / "broken" / "timelines" / "story.json", R"({"clips": {"STORIA": {"frames": 0}}})");
    writeFile(dir / "broken" / "sounds" / "catalogue.json", R"({"sounds": []})");
    writeFile(dir / "nostory" / "timelines" / "other.json", R"({"clips": {"ALTRO": {"frames": 3}}})");
    writeFile(dir / "nostory" / "sounds" / "catalogue.json", R"({"sounds": []})");
    writeFile(dir / "nosounds" / "timelines" / "story.json", R"({"clips": {"STORIA": {"frames": 3}}})");

    Exec e = storybook("--headless --store " + store("s") + " --assets " + quote(dir / "broken"));
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.err.find("story.json: STORIA: "), std::string::npos) << e.err;
    EXPECT_TRUE(e.err.ends_with("storybook: the assets are broken (1 problem)\n")) << e.err;

    e = storybook("--headless --store " + store("s") + " --assets " + quote(dir / "nostory"));
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "storybook: the assets have no clip type 'STORIA' for the story timeline\n");

    e = storybook("--headless --store " + store("s") + " --assets " + quote(dir / "nosounds"));
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.err.find("catalogue.json: could not be read"), std::string::npos) << e.err;

    // The same missing story clip, now found by the check. Its findings go to standard output,
    // because they are the result that was asked for.
    e = storybook("--check-assets --assets " + quote(dir / "nostory"));
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.out.find("no clip type 'STORIA'"), std::string::npos) << e.out;
}

TEST_F(Cli, TheBooksAssetsPassTheCheck) {
    const Exec e = storybook("--check-assets");
    // Both outputs are shown on failure, since the check lists its problems on standard output.
    EXPECT_EQ(e.status, 0) << e.out << e.err;
    EXPECT_NE(e.out.find("assets ok"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("sounds ok"), std::string::npos) << e.out;
}

TEST_F(Cli, TheSameReadingWithTheSameSeedTracesTheSameBytes) {
    const std::string common =
        "--headless --script assets/scripts/reading.txt --seed 7 --lang pt-BR --screen 2048x1536";
    // Each run gets its own store. The reading reaches the fridge, whose press saves the next
    // ending, so a second run on the same store would play another ending and its trace would
    // differ.
    const Exec a = storybook(common + " --trace " + quote(dir / "a.trace") + " --store " + store("a"));
    const Exec b = storybook(common + " --trace " + quote(dir / "b.trace") + " --store " + store("b"));
    const Exec c = storybook(common + " --trace - --store " + store("c"));
    // The statuses come first: runs that failed early could leave traces that are equal and yet
    // show nothing about a whole reading.
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(c.status, 0) << c.err;
    const std::string first = readFile(dir / "a.trace");
    EXPECT_TRUE(first.starts_with("0 scene COPERTINA\n")) << first.substr(0, 200);
    EXPECT_TRUE(first.ends_with(" end\n"));
    EXPECT_EQ(first, readFile(dir / "b.trace"));
    EXPECT_EQ(first, c.out) << "a trace on standard output is the same as in a file";
    EXPECT_EQ(a.err, "");
}

// `make run`'s headless reading ends with a line a person reads for each fact;
// the trace and the exit status are what they are without it.
TEST_F(Cli, TheSummarySaysWhatWasReadAndChangesNothingElse) {
    const std::string reading = "--headless --script assets/scripts/reading.txt --seed 7 --trace - ";
    // Two stores again, so that both readings start from the same empty rotation and --summary is
    // the one difference that could show in the output.
    const Exec plain = storybook(reading + "--store " + store("a"));
    const Exec told = storybook(reading + "--summary --store " + store("b"));
    ASSERT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.out, plain.out);
    // A pattern, because the time taken differs from run to run. It must match the whole of
    // standard error, so an extra warning fails the test. COPERTINA stands at both ends of the
    // list: a scene that is entered again is listed again.
    const std::regex summary(
        "storybook: read 21 scenes: COPERTINA, 00_INTRO, 01_SC01_MURETTO, [^\\n]*, 17_TR09_CUCINA, "
        "18_FINALE_salsiccia, COPERTINA\n"
        "storybook: ending: 18_FINALE_salsiccia\n"
        "storybook: book time: 6 min 13\\.4 s \\(11370 ticks\\)\n"
        "storybook: took [0-9.]+ s\n");
    EXPECT_TRUE(std::regex_match(told.err, summary)) << told.err;

    // A reading that fails says so as before, then what it got through.
    writeFile(dir / "short.txt", "wait scene COPERTINA\nexpect scene 00_INTRO\n");
    const Exec failed = storybook("--headless --summary --script " + quote(dir / "short.txt") + " --store " + store("c"));
    EXPECT_EQ(failed.status, 1);
    // The line break at the front requires a line before the summary, which is where the failed
    // expectation is reported. With one scene read the word is singular.
    EXPECT_NE(failed.err.find("\nstorybook: read 1 scene: COPERTINA\nstorybook: ending: none reached\n"),
              std::string::npos)
        << failed.err;
}

// Without --store the store lives by one rule: $XDG_DATA_HOME/storybook when that
// is an absolute path, else ~/.local/share/storybook; with neither, nothing runs.
// The fridge's press writes it at once, so each reading leaves it on disk.
TEST_F(Cli, TheStoresFolderComesFromXdgDataHomeElseHome) {
    // The reading must find an empty store: a first press writes 1 and leads to
    // 18_FINALE_salsiccia. With a value of 1 already saved, the ending would be 18_FINALE_dolce
    // and the wait would not be met.
    writeFile(dir / "fridge.txt", "scene 17_TR09_CUCINA\nwait stopped livello\npress livello.frigorifero\n"
                                  "wait scene 18_FINALE_salsiccia\n");
    const fs::path home = dir / "home";
    struct Case {
        std::string env;
        fs::path expected;  // where the store's file lands; empty: the run is refused
    };
    // The words are read by env(1): NAME= sets an empty value, while -u removes the variable. A
    // relative path and an empty one are both passed over in favour of HOME.
    const Case cases[] = {
        {"XDG_DATA_HOME=" + quote(dir / "xdg") + " HOME=" + quote(home), dir / "xdg" / "storybook"},
        {"XDG_DATA_HOME=relative HOME=" + quote(home), home / ".local" / "share" / "storybook"},
        {"XDG_DATA_HOME= HOME=" + quote(home), home / ".local" / "share" / "storybook"},
        {"-u XDG_DATA_HOME -u HOME", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        // The second and third case expect the same file. Without clearing both folders, the third
        // could pass on the file that the second had written, and its reading would start from a
        // saved ending.
        fs::remove_all(dir / "xdg");
        fs::remove_all(home);
        const Exec e = storybook("--headless --script " + quote(dir / "fridge.txt"), {}, c.env);
        if (c.expected.empty()) {
            EXPECT_EQ(e.status, 2);
            EXPECT_EQ(e.err, "storybook: no --store given, and neither XDG_DATA_HOME nor HOME is set\n");
            continue;
        }
        EXPECT_EQ(e.status, 0) << e.err;
        // A store written somewhere else makes this read give an empty string, so the search fails
        // and the wrong folder is noticed.
        EXPECT_NE(readFile(c.expected / "^finali_scene.json").find("\"finali\": 1.0"), std::string::npos);
    }
}

TEST_F(Cli, WithoutAScriptItRunsTheDefaultLength) {
    Exec e = storybook("--headless --trace - --store " + store("s"));
    EXPECT_EQ(e.status, 0) << e.err;
    // The line break before 900 makes it the whole frame number; without it, a run that ended at
    // 1900 would match as well.
    EXPECT_TRUE(e.out.ends_with("\n900 end max-frames\n")) << e.out;

    // Without --headless it still runs headless, and says so once.
    e = storybook("--max-frames 2 --trace - --store " + store("s"));
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_TRUE(e.out.ends_with("\n2 end max-frames\n")) << e.out;
    // Counts the lines of standard error, so the notice must be there once and nothing may come
    // with it.
    EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
    EXPECT_NE(e.err.find("running headless"), std::string::npos) << e.err;
}

TEST_F(Cli, TheSiteRootGivenAtLaunchIsWhereEveryPageLives) {
    // The printed globals go into the trace, which --trace - puts on standard output. That is
    // where the addresses built from the given root can be read.
    writeFile(dir / "globals.txt", "print globals\n");
    const Exec e = storybook("--headless --script " + quote(dir / "globals.txt") +
                             " --site-root http://127.0.0.1:8080 --trace - --store " + store("s"));
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("global link_credits=http://127.0.0.1:8080/en/credits/"), std::string::npos) << e.out;
    // The line break after this address and the next means the value must stop there, so nothing
    // may be added to the path.
    EXPECT_NE(e.out.find("global link_moreapps=http://127.0.0.1:8080/en/more-apps/\n"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("global link_exit=http://127.0.0.1:8080/exit\n"), std::string::npos) << e.out;
}

}  // namespace
