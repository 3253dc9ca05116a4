// storybook: loads the assets and runs the book in a window (app/desktop.h),
// or headless (see platform/headless/runner.h) when asked to, when a script or
// frame cap needs the virtual clock, or when there is no display.
//
// Exit status: 0 done; 1 a failed wait or check, a report under --strict, or
// assets that do not load; 2 bad options, or a script or assets folder or
// trace file that cannot be used.
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/book.h"
#include "app/desktop.h"
#include "app/options.h"
#include "platform/headless/catalogue.h"
#include "platform/headless/runner.h"
#include "runtime/asset_check.h"
#include "runtime/asset_loader.h"

namespace {

namespace fs = std::filesystem;

using app::kBadInput;
using app::kBroken;

fs::path cataloguePath(const app::Options& o) { return o.assets / "sounds" / "catalogue.json"; }

void printProblems(const rt::LoadResult& r, std::ostream& out) {
    for (const rt::AssetProblem& p : r.problems)
        out << p.file << ": " << (p.clip.empty() ? "" : p.clip + ": ") << p.message << '\n';
}

int checkAssets(const app::Options& o) {
    int status = rt::checkAssets(o.assets / "timelines", std::cout);
    if (status == 0 && !rt::loadTimelines(o.assets / "timelines").library.find(app::storyTimelineType())) {
        std::cout << "timelines: no clip type '" << app::storyTimelineType() << "' for the story timeline\n";
        status = kBroken;
    }
    const headless::Catalogue catalogue = headless::readCatalogue(cataloguePath(o));
    std::size_t problems = catalogue.problems.size();
    for (const std::string& p : catalogue.problems) std::cout << p << '\n';
    const fs::path generated = fs::path(STORYBOOK_DEFAULT_GENERATED) / "sounds";
    for (const headless::CatalogueSound& s : catalogue.sounds) {
        std::error_code ec;
        if (fs::is_regular_file(generated / (s.name + ".wav"), ec)) continue;
        std::cout << (generated / (s.name + ".wav")).generic_string() << ": not generated\n";
        ++problems;
    }
    if (problems == 0)
        std::cout << "sounds ok (" << catalogue.sounds.size() << " sounds)\n";
    else
        std::cout << problems << (problems == 1 ? " sound problem" : " sound problems") << '\n';
    return status != 0 || problems != 0 ? kBroken : 0;
}

int runBook(const app::Options& o, std::chrono::steady_clock::time_point launched) {
    headless::Script script;
    if (o.script) {
        std::error_code ec;
        const bool folder = fs::is_directory(*o.script, ec);
        std::ifstream in;
        if (!folder) in.open(*o.script, std::ios::binary);
        if (folder || !in.is_open()) {
            std::cerr << "storybook: cannot read script '" << o.script->string() << "'\n";
            return kBadInput;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = headless::parseScript(text.str());
        for (const std::string& e : script.errors) std::cerr << e << '\n';
        if (!script.ok()) return kBadInput;
    }

    const fs::path timelines = o.assets / "timelines";
    if (std::error_code ec; !fs::is_directory(timelines, ec)) {
        std::cerr << "storybook: cannot read assets: no folder '" << timelines.string() << "'\n";
        return kBadInput;
    }
    const rt::LoadResult loaded = rt::loadTimelines(timelines);
    const headless::Catalogue catalogue = headless::readCatalogue(cataloguePath(o));
    if (!loaded.ok() || !catalogue.ok()) {
        printProblems(loaded, std::cerr);
        for (const std::string& p : catalogue.problems) std::cerr << p << '\n';
        const std::size_t n = loaded.problems.size() + catalogue.problems.size();
        std::cerr << "storybook: the assets are broken (" << n << (n == 1 ? " problem)\n" : " problems)\n");
        return kBroken;
    }

    std::ofstream traceFile;
    std::unique_ptr<rt::Trace> trace;
    if (!o.trace) {
        trace = std::make_unique<rt::NullTrace>();
    } else if (*o.trace == "-") {
        trace = std::make_unique<rt::StreamTrace>(std::cout);
    } else {
        traceFile.open(*o.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "storybook: cannot write trace file '" << *o.trace << "'\n";
            return kBadInput;
        }
        trace = std::make_unique<rt::StreamTrace>(traceFile);
    }

    if (!o.headless) {
        if (o.script || o.maxFrames) {
            std::cerr << "storybook: " << (o.script ? "--script" : "--max-frames")
                      << " needs the virtual clock; running headless\n";
        } else if (const std::optional<int> rc = app::runDesktop(o, loaded.library, *trace, launched)) {
            return *rc;
        }
    }

    std::string storeError;
    const std::optional<fs::path> store = app::storeDir(o, storeError);
    if (!store) {
        std::cerr << "storybook: " << storeError << '\n';
        return kBadInput;
    }
    rt::ClipFactory factory;
    app::registerBook(factory);
    headless::Session session(loaded.library, factory, *trace, {app::deviceInfo(o), o.seed.value_or(1), *store});
    headless::addSounds(catalogue, session.mixer());
    if (const int rc = app::startStory(session.stage(), o.scene, std::cerr)) return rc;
    headless::Runner runner(session, std::cerr);
    const headless::RunSettings settings{o.maxFrames, o.strict};
    return o.script ? runner.run(script, settings) : runner.run(settings);
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::Options> options = app::parseOptions(args, error);
    if (!options) {
        std::cerr << "storybook: " << error << '\n';
        return kBadInput;
    }
    if (options->help) {
        std::cout << app::helpText();
        return 0;
    }
    if (options->version) {
        std::cout << "storybook " << STORYBOOK_VERSION << '\n';
        return 0;
    }
    return options->checkAssets ? checkAssets(*options) : runBook(*options, launched);
}
