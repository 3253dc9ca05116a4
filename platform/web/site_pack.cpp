/*
 * Fills the site's folder with the page's files, the drawings and the sounds, the last two each
 * with an index.json. packSite builds an index first and copies just the files it lists, so a
 * drawing or sound that cannot be read is missing from both and named in the problems. That alone
 * does not make the result false; a failed copy or index write does. Files that already match are
 * not rewritten.
 */
#include "platform/web/site_pack.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/sdl/art.h"
#include "platform/sdl/pcm.h"

namespace web {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Files of `dir` with extension `ext`, by name.
std::vector<fs::path> filesWith(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    // Errors go to `ec` instead of being thrown, so a folder that is missing gives an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ext && it->is_regular_file(ec)) out.push_back(it->path());
    // Directory order is unspecified; sorting makes the order of work and of reported problems
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

json artIndex(const fs::path& artDir, SiteProblems& problems) {
    json drawings = json::object();
    // The SVGs must come first, because a name already in the index is skipped when the PNGs are
    // read.
    for (const std::string ext : {".svg", ".png"}) {
        for (const fs::path& file : filesWith(artDir, ext)) {
            const std::string name = file.stem().string();
            if (drawings.contains(name)) continue;  // the SVG wins, as on the desktop
            std::string error;
            const auto d = sdl::loadDrawing(artDir, name, &error);
            if (!d) {
                problems.lines.push_back(error);
                continue;
            }
            const rt::Rect& s = d->space;
            drawings[name] = {{"file", file.filename().string()},
                              {"format", d->format == sdl::Drawing::Format::svg ? "svg" : "png"},
                              {"space", {s.x, s.y, s.width, s.height}}};
        }
    }
    return {{"drawings", drawings}};
}

json soundIndex(const fs::path& soundsDir, SiteProblems& problems) {
    json sounds = json::object();
    int rate = 0;
    for (const fs::path& file : filesWith(soundsDir, ".wav")) {
        std::string error;
        const auto pcm = sdl::readSoundFile(file, 1, &error);
        if (!pcm) {
            problems.lines.push_back(file.string() + ": " + error);
            continue;
        }
        // The highest rate found: 22050 and 44100 give 44100, and no readable sound gives 0.
        rate = std::max(rate, pcm->rate);
        sounds[file.stem().string()] = {{"file", file.filename().string()}, {"length_ms", pcm->lengthMs()}};
    }
    return {{"rate", rate}, {"sounds", sounds}};
}

bool syncText(const std::string& text, const fs::path& file) {
    std::error_code ec;
    // The size is compared first to avoid reading files that must differ. A missing file sets `ec`
    // and falls through to the write.
    if (fs::file_size(file, ec) == text.size() && !ec && readAll(file) == text) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the check brings out errors still hidden in the buffer; a failed open also
    // gives false.
    return static_cast<bool>(out.flush());
}

bool syncFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto size = fs::file_size(from, ec);
    if (ec) return false;
    // Kept apart from `ec` because a missing target is normal and means copy, while a missing
    // source is a failure.
    std::error_code toError;
    if (fs::file_size(to, toError) == size && !toError && readAll(to) == readAll(from)) return true;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool packSite(const SiteSources& in, const fs::path& out, SiteProblems& problems) {
    bool ok = true;
    std::error_code ec;
    for (const char* sub : {"art", "sounds"}) fs::create_directories(out / sub, ec);
    // `&=` still makes the call when ok is already false, so one failed file does not stop the
    // others.
    for (const std::string ext : {".html", ".js"})
        for (const fs::path& f : filesWith(in.page, ext)) ok &= syncFile(f, out / f.filename());

    const json art = artIndex(in.art, problems);
    for (const auto& [name, entry] : art["drawings"].items()) {
        const std::string file = entry["file"].get<std::string>();
        ok &= syncFile(in.art / file, out / "art" / file);
    }
    // Written after the files it names.
    ok &= syncText(art.dump() + "\n", out / "art" / "index.json");

    const json sounds = soundIndex(in.sounds, problems);
    for (const auto& [name, entry] : sounds["sounds"].items()) {
        const std::string file = entry["file"].get<std::string>();
        ok &= syncFile(in.sounds / file, out / "sounds" / file);
    }
    ok &= syncText(sounds.dump() + "\n", out / "sounds" / "index.json");
    if (!ok) problems.lines.push_back("some files could not be written to " + out.string());
    return ok;
}

}  // namespace web
