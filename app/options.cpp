/*
 * Turns the command line into an Options value, driven by one table that pairs each option's name,
 * value form and help text with a function that stores it. parseOptions looks names up in that
 * table and helpText prints the same rows, so a new row is accepted and documented at once.
 * Parsing stops at the first bad argument, with one message and no Options. Afterwards deviceInfo
 * lays the device options over a base description, and storeDir picks the store's folder from the
 * option or the environment.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

#include "platform/sdl/volume.h"
#include "shell/settings.h"

namespace app {

namespace {

// Applies a value; on a bad one, returns what was expected instead.
using Apply = std::optional<std::string_view> (*)(Options&, std::string_view);

// Table rows fill these fields by position, so their order here must match the rows. The value
// text is also what the help and the missing-value error show.
struct OptionForm {
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
    Apply apply;
};

// Flag rows return this constant and not a bare std::nullopt: their lambdas' return type is
// deduced, and nullopt_t would not convert to Apply.
constexpr std::optional<std::string_view> kOk = std::nullopt;

// The whole text must be digits: "007" gives 7, while "12x" stops before the end and "-1" or "+1"
// does not parse. A number too large for 64 bits is refused through ec.
std::optional<std::uint64_t> wholeNumber(std::string_view s) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "70", "music=40" or "70,music=40,effect=100": levels for the master and the kinds.
std::optional<std::vector<std::pair<std::string, int>>> volumeLevels(std::string_view v) {
    // With "70,music=40" the first item has no kind and gives {"", 70}; start moves to 3, and the
    // second gives {"music", 40} and ends the loop. An empty kind stands for the master level.
    std::vector<std::pair<std::string, int>> levels;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = v.find(',', start);
        // After a trailing comma start equals the length of v, which substr allows; the item is
        // then empty and wholeNumber refuses it, so "70," is an error.
        std::string_view item = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
        std::string kind;
        if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
            kind = std::string(item.substr(0, eq));
            // An unknown kind must be refused here, because the desktop player skips one it cannot
            // look up without a message.
            if (!sdl::soundKind(kind)) return std::nullopt;
            item.remove_prefix(eq + 1);
        }
        const auto n = wholeNumber(item);
        // The upper bound is checked on the 64-bit value, before the cast to int could cut it
        // short.
        if (!n || *n > 100) return std::nullopt;
        // Repeated kinds stay in the list and are applied in order at launch, so "40,70" leaves
        // the master at 70.
        levels.emplace_back(std::move(kind), static_cast<int>(*n));
        if (comma == std::string_view::npos) return levels;
        start = comma + 1;
    }
}

// Checks the form only, not whether such a language exists. The spelled-out ASCII ranges keep the
// answer independent of the locale.
bool languageCode(std::string_view s) {
    if (s.empty() || s.size() > 35) return false;
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Help lists the rows in this order. Functions that can refuse a value name their return type,
// since a literal and kOk would otherwise deduce different types. Some store their result before
// testing it, which is fine because parseOptions drops the whole Options on a refusal.
const OptionForm kOptionTable[] = {
    {"headless", "", "run with no window and no audio device, on a virtual clock",
     [](Options& o, std::string_view) { o.headless = true; return kOk; }},
    {"script", "FILE", "read input, waits and checks from FILE; headless only",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // An empty value does get this far, from "--script=" or from an empty argument after the
         // name.
         if (v.empty()) return "a file";
         o.script = std::filesystem::path(v);
         return kOk;
     }},
    {"trace", "FILE|-", "write the event trace to FILE, or to standard output for - (default: none)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "a file or -";
         o.trace = std::string(v);
         return kOk;
     }},
    {"seed", "N", "seed of the book's randomness, 0 to 18446744073709551615 (default 1 headless, else random)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         const auto n = wholeNumber(v);
         if (!n) return "a whole number, 0 or more";
         o.seed = *n;
         return kOk;
     }},
    {"lang", "CODE[,CODE...]", "preferred languages, most preferred first, e.g. pt-BR (default en-US)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // Codes are gathered aside and replace the field in one move, so a second --lang
         // overrides the first instead of adding to it. One bad code refuses the list: "it,,en"
         // fails at its empty middle item.
         std::vector<std::string> codes;
         std::size_t start = 0;
         while (true) {
             const std::size_t comma = v.find(',', start);
             const std::string_view code = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
             if (!languageCode(code)) return "language codes such as pt-BR, separated by commas";
             codes.emplace_back(code);
             if (comma == std::string_view::npos) break;
             start = comma + 1;
         }
         o.languages = std::move(codes);
         return kOk;
     }},
    {"system-lang", "S", "the system's language, e.g. it (default en)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (!languageCode(v)) return "a language code such as it or pt-BR";
         o.systemLanguage = std::string(v);
         return kOk;
     }},
    {"screen", "WxH", "screen size in pixels (default 1024x768)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         o.screen = rt::parseScreenSize(v);
         if (!o.screen) return "WxH";
         return kOk;
     }},
    {"dpi", "N", "screen density in dots per inch, above 0 and at most 2000 (default 132)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         o.dpi = rt::parseDpi(v);
         if (!o.dpi) return "a number above 0, at most 2000";
         return kOk;
     }},
    {"manufacturer", "S", "the device maker's name (default Generic)",
     [](Options& o, std::string_view v) { o.manufacturer = std::string(v); return kOk; }},
    {"store", "DIR",
     "where the local store lives (default $XDG_DATA_HOME/storybook, else ~/.local/share/storybook)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "a folder";
         o.store = std::filesystem::path(v);
         return kOk;
     }},
    {"max-frames", "N", "stop after N ticks (without a script the book runs 900 ticks); headless only",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // Zero counts as a cap that was given: the choice of the headless run asks whether the
         // option is filled, not how large it is.
         o.maxFrames = wholeNumber(v);
         if (!o.maxFrames) return "a whole number, 0 or more";
         return kOk;
     }},
    {"assets", "DIR",
     "the folder of timelines/, art/ and sounds/ (default: ../share/storybook beside the executable, else in "
     "$XDG_DATA_DIRS)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // An empty path is how main knows that no folder was named and that it must search for
         // one, so an empty value cannot be let through.
         if (v.empty()) return "a folder";
         o.assets = std::filesystem::path(v);
         return kOk;
     }},
    {"strict", "", "any problem the book reports about its content fails the run (exit 1)",
     [](Options& o, std::string_view) { o.strict = true; return kOk; }},
    {"summary", "", "headless: end with what was read (scenes, ending, book time, time taken) on standard error",
     [](Options& o, std::string_view) { o.summary = true; return kOk; }},
    {"scene", "NAME", "start at scene NAME of the story timeline",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "a scene name";
         o.scene = std::string(v);
         return kOk;
     }},
    {"site-root", "URL", "where the credits and more-apps pages live: http:// or https:// and a host (default "
                         STORYBOOK_SITE_ROOT ")",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (!book::isSiteRoot(v)) return "http:// or https:// and a host, with no query or fragment";
         o.siteRoot = std::string(v);
         return kOk;
     }},
    {"fullscreen", "", "open the window fullscreen (F11 toggles it)",
     [](Options& o, std::string_view) { o.fullscreen = true; return kOk; }},
    {"window", "WxH", "window size in pixels (default 1280x720, or the preset's)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // A size given here wins over the preset's, which the desktop player uses only while this
         // is unset.
         o.window = rt::parseScreenSize(v);
         if (!o.window) return "WxH";
         return kOk;
     }},
    {"preset", "phone|tablet", "tell the book it runs on a phone or a tablet, in a window of that shape",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // A name added here must also be known to sdl::findPreset: when that finds nothing, the
         // desktop player carries on without a preset and says nothing.
         if (v != "phone" && v != "tablet") return "phone or tablet";
         o.preset = std::string(v);
         return kOk;
     }},
    {"debug", "", "start with the author panel open (F1): hit areas outlined, placeholders for missing drawings",
     [](Options& o, std::string_view) { o.debug = true; return kOk; }},
    {"inspect", "PATH", "open the author panel with the clip at PATH selected once it is on stage",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "an instance path";
         o.inspect = std::string(v);
         return kOk;
     }},
    {"screenshot", "FILE", "save the window as a PNG after tick --at-frame, then exit",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "a file";
         o.screenshot = std::filesystem::path(v);
         return kOk;
     }},
    {"at-frame", "N", "the tick after which --screenshot is taken (default 0)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         const auto n = wholeNumber(v);
         if (!n) return "a whole number, 0 or more";
         o.atFrame = *n;
         return kOk;
     }},
    {"stats", "", "print the frame-time distribution at exit",
     [](Options& o, std::string_view) { o.stats = true; return kOk; }},
    {"replay", "FILE", "play back the input recorded in FILE (JSON) into the window, at its ticks",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         if (v.empty()) return "a file";
         o.replay = std::filesystem::path(v);
         return kOk;
     }},
    {"volume", "[KIND=]N[,...]",
     "desktop: volume 0 to 100 for this launch, of everything or of one kind (music, ambient, voice, effect)",
     [](Options& o, std::string_view v) -> std::optional<std::string_view> {
         // Levels are taken all or none. Kinds left out keep their remembered level, because the
         // player lays this list over the stored volume.
         auto levels = volumeLevels(v);
         if (!levels) return "levels 0 to 100, each alone or after music=, ambient=, voice= or effect=";
         o.volume = std::move(*levels);
         return kOk;
     }},
    {"mute", "", "desktop: start muted (M mutes and unmutes)",
     [](Options& o, std::string_view) { o.mute = true; return kOk; }},
    {"check-assets", "", "check the timelines and the generated sounds, print the problems and exit",
     [](Options& o, std::string_view) { o.checkAssets = true; return kOk; }},
    {"help", "", "print this help and exit", [](Options& o, std::string_view) { o.help = true; return kOk; }},
    {"version", "", "print the version and exit",
     [](Options& o, std::string_view) { o.version = true; return kOk; }},
};

}  // namespace

// Takes both "--name=value" and "--name value". For --seed 7 --mute, the seed row needs a value,
// so args[1] is consumed and the loop resumes at --mute. When an option is repeated, the later one
// is applied over the earlier. --help and --version only set a flag, so a bad argument beside them
// is still an error.
std::optional<Options> parseOptions(std::span<const std::string_view> args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // There are no positional arguments, so a plain word, a single-dash option and a bare "--"
        // all end here.
        if (!arg.starts_with("--") || arg.size() == 2) {
            error = "unexpected argument '" + std::string(arg) + "' (see --help)";
            return std::nullopt;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        // Only the first equals sign splits, so "--volume=music=40" gives the name "volume" and
        // the value "music=40".
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionForm* form = nullptr;
        // The scan runs on after a match, so with two rows of one name the last would win; names
        // must stay unique.
        for (const OptionForm& s : kOptionTable)
            if (s.name == name) form = &s;
        if (!form) {
            error = "unknown option '--" + std::string(name) + "' (see --help)";
            return std::nullopt;
        }
        const std::string shown = "--" + std::string(name);
        if (form->value.empty()) {
            // What counts is that an equals sign was there, so "--mute=" is refused as well.
            if (value) {
                error = shown + " takes no value";
                return std::nullopt;
            }
        } else if (!value) {
            // The next argument is the value, unless it is another option.
            if (i + 1 == args.size() || args[i + 1].starts_with("--")) {
                error = "missing value for " + shown + " (" + std::string(form->value) + ")";
                return std::nullopt;
            }
            // Moving i here keeps the loop from reading the value as an argument of its own. A
            // value that itself starts with "--" has to be written in the form with the equals
            // sign; a lone "-", as for --trace, passes.
            value = args[++i];
        }
        // A flag's function gets an empty text and ignores it. Reading *value in the message
        // relies on flag functions returning nothing but kOk: a flag row that could refuse would
        // read an empty optional.
        if (const auto expected = form->apply(o, value.value_or(""))) {
            error = "bad value for " + shown + ": '" + std::string(*value) + "' (expected " + std::string(*expected) +
                    ")";
            return std::nullopt;
        }
    }
    return o;
}

std::string helpText() {
    std::string s =
        "usage: storybook [options]\n"
        "Runs the picture book in a window, or with --headless (or --script, --max-frames)\n"
        "with none. Without a display it runs headless and says so. The device options\n"
        "override what the desktop or the preset tells the book.\n\n"
        "options:\n";
    for (const OptionForm& form : kOptionTable) {
        std::string left = "  --" + std::string(form.name);
        if (!form.value.empty()) left += " " + std::string(form.value);
        // Help texts line up after 26 characters: "  --mute" has 8 and gets 18 spaces, and the
        // volume row has 25 and gets one. A left part of 26 or more is not cut but followed by two
        // spaces.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        s += left + std::string(form.help) + "\n";
    }
    s += "\nexit status: 0 done, 1 a failed check or broken assets, 2 bad options or input, or a trace\n"
         "that could not be written whole\n";
    return s;
}

// Only options that were given replace a field, so the rest of d shows through: on the desktop
// that is the preset's device or the one read from the system. An empty --manufacturer still
// counts as given.
rt::DeviceInfo deviceInfo(const Options& o, rt::DeviceInfo d) {
    if (!o.languages.empty()) d.preferredLanguages = o.languages;
    if (o.systemLanguage) d.systemLanguage = *o.systemLanguage;
    if (o.screen) {
        d.screenWidth = o.screen->first;
        d.screenHeight = o.screen->second;
    }
    if (o.dpi) d.dpi = *o.dpi;
    if (o.manufacturer) d.manufacturer = *o.manufacturer;
    return d;
}

// Only chooses the path; nothing is created or checked on disk here. A --store folder is taken as
// it stands, even a relative one.
std::optional<std::filesystem::path> storeDir(const Options& o, std::string& error) {
    if (o.store) return o.store;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the base directory rules ask, and HOME decides:
    // with "data" and HOME=/home/reader the store is /home/reader/.local/share/storybook. The null
    // test has to come before the pointer is read.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "storybook";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "storybook";
    error = "no --store given, and neither XDG_DATA_HOME nor HOME is set";
    return std::nullopt;
}

}  // namespace app
