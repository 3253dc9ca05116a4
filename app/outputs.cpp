#include "app/outputs.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr auto kSkip = fs::directory_options::skip_permission_denied;

// Where writing to `p` lands: absolute, links and ".." resolved as far as the
// path exists, and a link at its end followed even when it leads nowhere yet.
fs::path landing(const fs::path& p) {
    std::error_code ec;
    fs::path at = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    fs::path resolved = fs::weakly_canonical(at, ec);
    if (ec) resolved = at.lexically_normal();
    if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
    return resolved;
}

// Whether `p` is `root` or lies below it; both resolved.
bool within(const fs::path& p, const fs::path& root) {
    auto q = p.begin();
    for (const fs::path& part : root) {
        if (q == p.end() || *q != part) return false;
        ++q;
    }
    return true;
}

// `at` and, when it is a folder, every folder and linked file below it, each as
// it resolves, added to `out` once. Links are followed, so a folder the build
// tree links in counts where it really is; the depth bounds a loop of links.
void collect(const fs::path& at, int depth, std::vector<fs::path>& out) {
    std::error_code ec;
    const fs::path real = fs::canonical(at, ec);
    if (ec || std::ranges::find(out, real) != out.end()) return;
    out.push_back(real);
    if (depth == 0 || !fs::is_directory(real, ec)) return;
    for (fs::directory_iterator it(real, kSkip, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        if (it->is_symlink(entry) || it->is_directory(entry)) collect(it->path(), depth - 1, out);
    }
}

// Whether `file` is another name of a file directly in one of `folders`.
bool hardLinked(const fs::path& file, const std::vector<fs::path>& folders) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::hard_link_count(file, ec) < 2 || ec) return false;
    for (const fs::path& folder : folders)
        for (fs::directory_iterator it(folder, kSkip, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code entry;
            if (it->is_regular_file(entry) && fs::equivalent(it->path(), file, entry)) return true;
        }
    return false;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

struct Named {
    const char* option;
    std::optional<fs::path> file;
};

// An output that would overwrite a file the run reads, or the other output. Only
// an existing regular file can be lost; a device such as /dev/null cannot.
std::optional<std::string> inputClash(const Named (&outputs)[2], const Options& o) {
    const Named inputs[] = {{"--script", o.script}, {"--replay", o.replay}, {"--screenshot", o.screenshot}};
    for (const Named& out : outputs) {
        std::error_code ec;
        if (!out.file || !fs::is_regular_file(*out.file, ec)) continue;
        for (const Named& in : inputs)
            if (in.file && std::string_view(in.option) != out.option && sameFile(*out.file, *in.file))
                return std::string(out.option) + " '" + out.file->string() + "' is the " + in.option +
                       " file; refusing to overwrite it";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> refusedOutput(const Options& o, const fs::path& store) {
    const Named outputs[] = {{"--trace", o.trace && *o.trace != "-" ? std::optional<fs::path>(*o.trace) : std::nullopt},
                             {"--screenshot", o.screenshot}};
    if (auto clash = inputClash(outputs, o)) return clash;

    // The data folder itself, then what the book reads in it, links followed.
    const fs::path data = landing(o.assets);
    std::vector<fs::path> read;
    for (const char* part : {"timelines", "art", "sounds"}) collect(o.assets / part, 16, read);
    std::vector<fs::path> dataFolders{data};
    for (const fs::path& p : read)
        if (std::error_code ec; fs::is_directory(p, ec)) dataFolders.push_back(p);
    const fs::path storeAt = landing(store);

    for (const Named& out : outputs) {
        if (!out.file) continue;
        const fs::path at = landing(*out.file);
        // Writing to a device or a FIFO loses nothing; a folder cannot be written to.
        if (std::error_code ec; fs::exists(at, ec) && !fs::is_regular_file(at, ec)) continue;
        const std::string named = std::string(out.option) + " '" + out.file->string() + "'";
        if (within(at, data) || std::ranges::any_of(read, [&](const fs::path& p) { return within(at, p); }) ||
            hardLinked(at, dataFolders))
            return named + " lies in the data folder '" + o.assets.string() + "'; refusing to write there";
        if (within(at, storeAt) || hardLinked(at, {storeAt}))
            return named + " lies in the store folder '" + store.string() + "'; refusing to write there";
    }
    if ((within(storeAt, data) && storeAt != data) ||
        std::ranges::any_of(read, [&](const fs::path& p) { return within(storeAt, p); }))
        return "the store folder '" + store.string() + "' lies in the data folder '" + o.assets.string() +
               "'; the book would read its stores as its own files";
    return std::nullopt;
}

}  // namespace app
