#pragma once
// The local store between visits. The runtime's store (runtime/store.h) writes
// its files into a folder of the page's in-memory file system, which is gone
// when the page is; the page keeps a copy of each file in the browser's own
// storage (localStorage, site/page.js) and puts them back into the folder
// before the book starts, so the ending rotation survives a reload.
//
// Only store files cross: a name made by LocalStore::fileNameFor (letters,
// digits, '_', '-', '^', '%', then ".json"), at most 1 MiB, never a temporary
// file of an interrupted write. Anything else found in the browser's storage
// is left where it is.
#include <filesystem>
#include <string>
#include <vector>

namespace web {

struct StoredFile {
    std::string name;  // within the folder
    std::string text;
    bool operator==(const StoredFile&) const = default;
};

bool isStoreFileName(const std::string& name);

// The store files in `dir`, by name; none when it does not exist.
std::vector<StoredFile> readStoreFiles(const std::filesystem::path& dir);

// Writes each store file into `dir` (made if need be), skipping the rest;
// returns how many were written.
int writeStoreFiles(const std::filesystem::path& dir, const std::vector<StoredFile>& files);

}  // namespace web
