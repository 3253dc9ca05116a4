// Every script shipped in assets/scripts/ reads the book as a tester would,
// strictly: the executable on the real assets, any report about the content a
// failure. A new script is picked up by being there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs while the test suite is being registered, before any test starts, and gives bare stems:
// "x.txt" becomes "x". Other extensions are ignored.
std::vector<std::string> shippedScripts() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(STORYBOOK_SOURCE_DIR) / "assets" / "scripts"))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    // Directory iteration has no defined order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScript, ReadsStrictlyToItsEnd) {
    // The process id and the script name keep parallel runs out of each other's store and trace.
    const fs::path dir = fs::temp_directory_path() / ("storybook_script_" + std::to_string(::getpid()) + "_" + GetParam());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "cd '" + std::string(STORYBOOK_SOURCE_DIR) + "' && '" + STORYBOOK_BIN_DIR +
                            "/storybook' --headless --strict --script 'assets/scripts/" + GetParam() +
                            ".txt' --store '" + (dir / "store").string() + "' --trace '" + (dir / "trace").string() +
                            "' 2> '" + (dir / "err").string() + "'";
    // The result is a wait status, not an exit code, so a reader killed by a signal fails below
    // just as a non-zero exit does.
    const int rc = std::system(cmd.c_str());
    std::ifstream err(dir / "err");
    std::stringstream text;
    text << err.rdbuf();
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << text.str();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedScript, ::testing::ValuesIn(shippedScripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             // Test names allow only letters, digits and underscores: "a-b"
                             // becomes "a_b". Two scripts must not map to the same name.
                             std::string n = p.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
