/*
 * Takes a store's files from one visit to the next: a folder is read into names and texts, these
 * are written into a new folder, and a fresh store there has to find the same value. Which names
 * may pass is tried on its own, then on writing and on reading, among files that must be left out.
 */
#include "platform/web/store_mirror.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/store.h"
#include "tests/sdl/test_stage.h"

namespace {

namespace fs = std::filesystem;

TEST(StoreMirror, AStoreWrittenOnOneVisitReadsBackOnTheNext) {
    sdltest::TempDir first, second;
    {
        rt::LocalStore store(first.path());
        store.set("Finali_scene", "finali", 3);
        // The files are read from disk next, so the value has to be flushed before that.
        ASSERT_TRUE(store.flush("Finali_scene").ok);
    }
    const std::vector<web::StoredFile> kept = web::readStoreFiles(first.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, rt::LocalStore::fileNameFor("Finali_scene"));
    // The next visit's folder is made afresh from what the browser kept.
    EXPECT_EQ(web::writeStoreFiles(second.path() / "store", kept), 1);
    rt::LocalStore again(second.path() / "store");
    EXPECT_EQ(again.get("Finali_scene", "finali"), 3);
}

TEST(StoreMirror, OnlyStoreFileNamesCross) {
    struct Case {
        const char* name;
        bool store;
    } cases[] = {
        {"^finali_scene.json", true}, {"%2e%2e%2fx.json", true}, {"a-b_9.json", true},
        {"../x.json", false},           {"a/b.json", false},         {"X.json", false},
        {".json", false},               {"x.json.tmp-Ab12Cd", false}, {"x.txt", false},
        {"x", false},                   {"", false},                 {"x.json/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(web::isStoreFileName(c.name), c.store) << c.name;

    sdltest::TempDir dir;
    // The result counts the files written: one of three, as the first name leads out of the folder
    // and the last has a capital.
    EXPECT_EQ(web::writeStoreFiles(dir.path(), {{"../escape.json", "{}"}, {"ok.json", "{}"}, {"Bad.json", "{}"}}), 1);
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.json"));
    EXPECT_TRUE(fs::exists(dir.path() / "ok.json"));
}

TEST(StoreMirror, ReadingSkipsWhatIsNotAStoreFile) {
    sdltest::TempDir dir;
    std::ofstream(dir.path() / "a.json") << "{\"version\": 1}";
    std::ofstream(dir.path() / "a.json.tmp-123456") << "half";
    std::ofstream(dir.path() / "notes.txt") << "x";
    // A good name is not enough: this one is a folder, and the next is one byte over 1 MiB.
    fs::create_directory(dir.path() / "sub.json");
    std::ofstream(dir.path() / "big.json") << std::string((1 << 20) + 1, ' ');
    EXPECT_EQ(web::readStoreFiles(dir.path()), (std::vector<web::StoredFile>{{"a.json", "{\"version\": 1}"}}));
    EXPECT_TRUE(web::readStoreFiles(dir.path() / "missing").empty());
}

}  // namespace
