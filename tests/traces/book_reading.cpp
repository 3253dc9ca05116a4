/*
 * Loads the timelines, sounds and clip factory once, then builds a new session from them for each
 * reading. Both ways of reading go through read(), which sets up the session, hands it to a
 * callback and gathers trace, reports and status into an Outcome. The shared members are filled in
 * the constructor and not changed by readings.
 */
#include "tests/traces/book_reading.h"

#include <sstream>

#include "platform/headless/script.h"
#include "runtime/trace.h"
#include "shell/register.h"

namespace traces {

namespace fs = std::filesystem;

BookReading::BookReading(const fs::path& assets)
    : loaded_(rt::loadTimelines(assets / "timelines")),
      catalogue_(headless::readCatalogue(assets / "sounds" / "catalogue.json")) {
    // Problems are collected rather than thrown, prefixed by their source, so a caller has to look
    // at problems() before reading.
    for (const auto& p : loaded_.problems) problems_.push_back("timelines: " + p.message);
    for (const std::string& p : catalogue_.problems) problems_.push_back("sounds: " + p);
    book::registerBook(factory_);
}

std::vector<std::string> BookReading::scenes() const {
    std::vector<std::string> out;
    // Without a STORIA timeline the list is empty.
    if (const rt::ClipDef* story = loaded_.library.find("STORIA"))
        for (const rt::SceneDef& s : story->scenes) out.push_back(s.name);
    return out;
}

Outcome BookReading::read(std::uint64_t seed, const fs::path& store,
                          const std::function<int(headless::Session&)>& drive) const {
    Outcome out;
    std::error_code ec;
    fs::remove_all(store, ec);
    {
        // The inner block ends the session before its store folder is removed below; declared
        // last, the session also goes before the trace and text it was given.
        std::ostringstream text;
        rt::StreamTrace trace(text);
        headless::SessionSettings settings;
        settings.seed = seed;
        settings.storeDir = store;
        headless::Session session(loaded_.library, factory_, trace, settings);
        headless::addSounds(catalogue_, session.mixer());
        if (!session.stage().start("STORIA")) {
            // `drive` is not called here, but reports are still gathered.
            out.status = -1;
            out.reports.push_back("the story timeline does not start");
        } else {
            out.status = drive(session);
        }
        // Frame 0 is left out: tick 12, clip a, frame 0 gives "tick 12, a: ...", frame 3 gives
        // "tick 12, a frame 3: ...".
        for (const rt::Report& r : session.stage().reports())
            out.reports.push_back("tick " + std::to_string(r.tick) + ", " + r.clip +
                                  (r.frame != 0 ? " frame " + std::to_string(r.frame) : std::string()) + ": " +
                                  r.message);
        out.trace = text.str();
    }
    fs::remove_all(store, ec);
    return out;
}

Outcome BookReading::readScript(const std::string& script, std::uint64_t seed, const fs::path& store) const {
    const headless::Script parsed = headless::parseScript(script);
    // Capturing by reference is fine, as read() calls this before it returns.
    return read(seed, store, [&](headless::Session& session) {
        std::ostringstream errors;
        headless::Runner runner(session, errors);
        return runner.run(parsed, {.maxFrames = {}, .strict = true});
    });
}

}  // namespace traces
