#pragma once
// The real book, loaded once, read headless as many times as a test likes:
// each reading on a fresh session with its own store folder, the trace kept
// as text, exactly as `storybook --headless --script S --seed N --trace F`
// would write it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/catalogue.h"
#include "platform/headless/runner.h"
#include "runtime/asset_loader.h"
#include "runtime/stage.h"

namespace traces {

struct Outcome {
    std::string trace;
    std::vector<std::string> reports;  // "tick T, WHERE frame F: MESSAGE"
    int status = 0;                    // the runner's, strictly
};

class BookReading {
public:
    // Loads the book's timelines and sounds from `assets`; problems() lists
    // what stopped it.
    explicit BookReading(const std::filesystem::path& assets);
    const std::vector<std::string>& problems() const { return problems_; }

    // The scenes of the story timeline, in their order.
    std::vector<std::string> scenes() const;

    // Runs a script strictly on a fresh book started with `seed`, its store in
    // `store` (made empty first, removed after).
    Outcome readScript(const std::string& script, std::uint64_t seed, const std::filesystem::path& store) const;

    // Starts a fresh book with `seed` and hands its session to `drive`, which
    // must leave the run finished (the runner's last tick and "end" written).
    Outcome read(std::uint64_t seed, const std::filesystem::path& store,
                 const std::function<int(headless::Session&)>& drive) const;

private:
    rt::LoadResult loaded_;
    headless::Catalogue catalogue_;
    rt::ClipFactory factory_;
    std::vector<std::string> problems_;
};

}  // namespace traces
