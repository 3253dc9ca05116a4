// storybook: loads the assets and runs the book in a window (app/desktop.h),
// or headless (see platform/headless/runner.h) when asked to, when a script or
// frame cap needs the virtual clock, or when there is no display.
//
// Exit status: 0 done; 1 a failed wait or check, a report under --strict, or
// assets that do not load; 2 bad options, or a script or assets folder or
// trace file that cannot be used, an output or store folder that would replace
// what the book reads (app/outputs.h), or a trace that could not be written
// whole (whatever the run's own outcome).
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/book.h"
#include "app/data_dir.h"
#include "app/desktop.h"
#include "app/options.h"
#include "app/outputs.h"
#include "app/reading_summary.h"
#include "app/trace_file.h"
#include "platform/headless/catalogue.h"
#include "platform/headless/runner.h"
#include "runtime/asset_check.h"
#include "runtime/asset_loader.h"
#include "runtime/text.h"
#include "runtime/text_file.h"

namespace {

namespace fs = std::filesystem;

using app::kBadInput;
using app::kBroken;

fs::path cataloguePath(const app::Options& o) { return o.assets / "sounds" / "catalogue.json"; }

// One line on standard error. Lines echo option values and file names, so their
// control characters are written as %XX: none splits the line or reaches the terminal.
void sayError(std::string_view line) { std::cerr << rt::escapeControls(line, false) << '\n'; }

void printProblems(const rt::LoadResult& r) {
    for (const rt::AssetProblem& p : r.problems)
        sayError(p.file + ": " + (p.clip.empty() ? "" : p.clip + ": ") + p.message);
}

int checkAssets(const app::Options& o) {
    std::cout << "assets: " << rt::escapeControls(o.assets.string(), false) << '\n';
    int status = rt::checkAssets(o.assets / "timelines", std::cout);
    if (status == 0 && !rt::loadTimelines(o.assets / "timelines").library.find(app::storyTimelineType())) {
        std::cout << "timelines: no clip type '" << app::storyTimelineType() << "' for the story timeline\n";
        status = kBroken;
    }
    const headless::Catalogue catalogue = headless::readCatalogue(cataloguePath(o));
    std::size_t problems = catalogue.problems.size();
    for (const std::string& p : catalogue.problems) std::cout << p << '\n';
    const fs::path generated = o.assets / "sounds";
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

// Runs the loaded book in the window, or headless from `script` (null: none).
int play(const app::Options& o, const fs::path& store, const headless::Script* script, const rt::LoadResult& loaded,
         const headless::Catalogue& catalogue, app::TraceFile& trace, std::chrono::steady_clock::time_point launched) {
    if (!o.headless) {
        if (o.script || o.maxFrames) {
            std::cerr << "storybook: " << (o.script ? "--script" : "--max-frames")
                      << " needs the virtual clock; running headless\n";
        } else {
            trace.flushEachLine();
            if (const std::optional<int> rc = app::runDesktop(o, store, loaded.library, catalogue, trace, launched))
                return *rc;
        }
    }

    rt::ClipFactory factory;
    app::registerBook(factory, o.siteRoot);
    app::ReadingSummary summary(trace);
    rt::Trace& out = o.summary ? static_cast<rt::Trace&>(summary) : trace;
    headless::Session session(loaded.library, factory, out, {app::deviceInfo(o), o.seed.value_or(1), store});
    headless::addSounds(catalogue, session.mixer());
    if (const int rc = app::startStory(session.stage(), o.scene, std::cerr)) return rc;
    headless::Runner runner(session, std::cerr);
    const headless::RunSettings settings{o.maxFrames, o.strict};
    const int status = script ? runner.run(*script, settings) : runner.run(settings);
    if (o.summary)
        summary.write(std::cerr, session.stage().tickCount(), session.stage().seconds(),
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count());
    return status;
}

int runBook(const app::Options& o, std::chrono::steady_clock::time_point launched) {
    std::string storeError;
    const std::optional<fs::path> store = app::storeDir(o, storeError);
    if (!store) {
        sayError("storybook: " + storeError);
        return kBadInput;
    }
    if (const std::optional<std::string> refused = app::refusedOutput(o, *store)) {
        sayError("storybook: " + *refused);
        return kBadInput;
    }
    headless::Script script;
    if (o.script) {
        std::string text;
        if (const std::string why = rt::readTextFile(*o.script, headless::kMaxScriptBytes, text); !why.empty()) {
            sayError("storybook: cannot read script '" + o.script->string() + "': " + why);
            return kBadInput;
        }
        script = headless::parseScript(text);
        for (const std::string& e : script.errors) sayError(e);
        if (!script.ok()) return kBadInput;
    }

    const fs::path timelines = o.assets / "timelines";
    if (std::error_code ec; !fs::is_directory(timelines, ec)) {
        sayError("storybook: cannot read assets: no folder '" + timelines.string() + "'");
        return kBadInput;
    }
    const rt::LoadResult loaded = rt::loadTimelines(timelines);
    const headless::Catalogue catalogue = headless::readCatalogue(cataloguePath(o));
    if (!loaded.ok() || !catalogue.ok()) {
        printProblems(loaded);
        for (const std::string& p : catalogue.problems) sayError(p);
        const std::size_t n = loaded.problems.size() + catalogue.problems.size();
        std::cerr << "storybook: the assets are broken (" << n << (n == 1 ? " problem)\n" : " problems)\n");
        return kBroken;
    }

    std::string error;
    const std::unique_ptr<app::TraceFile> trace = app::TraceFile::open(o.trace, error);
    if (!trace) {
        sayError("storybook: " + error);
        return kBadInput;
    }
    const int status = play(o, *store, o.script ? &script : nullptr, loaded, catalogue, *trace, launched);
    // The run's own outcome cannot stand when its record is lost.
    if (const std::optional<std::string> lost = trace->close()) {
        sayError("storybook: " + *lost);
        return kBadInput;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::Options> options = app::parseOptions(args, error);
    if (!options) {
        sayError("storybook: " + error);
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
    app::Options o = *options;
    if (o.assets.empty()) {
        const std::vector<fs::path> candidates = app::dataDirCandidates(app::executableDir(), std::getenv("XDG_DATA_DIRS"));
        const std::optional<fs::path> found = app::findDataDir(candidates);
        if (!found) {
            sayError("storybook: cannot find the book's data (" + app::describeCandidates(candidates) +
                     "); name its folder with --assets DIR");
            return kBadInput;
        }
        o.assets = *found;
    }
    return o.checkAssets ? checkAssets(o) : runBook(o, launched);
}
