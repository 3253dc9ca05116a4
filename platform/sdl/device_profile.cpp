/*
 * Builds the description of the device from locale strings, SDL's display queries and a firmware
 * text file. Locale strings from SDL and from the environment go through the same parser,
 * languageTag, and the lists made from its results keep only the first of equal tags. findPreset
 * and desktopDevice take their languages from the same functions; they differ in the screen and
 * the maker, which are fixed values in one and asked of the machine in the other.
 */
#include "platform/sdl/device_profile.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace sdl {

namespace {

constexpr double kFallbackDpi = 96;

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool letters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<std::string> languageTag(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The codeset is already cut off here, so "C.UTF-8" is refused as well as "C".
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    std::string tag;
    std::size_t start = 0;
    for (;;) {
        const std::size_t sep = locale.find_first_of("_-", start);
        const std::string_view part = locale.substr(start, sep == std::string_view::npos ? sep : sep - start);
        // An empty part refuses the whole string, so "_US", "en_" and "en__US" give nothing rather
        // than a tag with a stray dash.
        if (part.empty()) return std::nullopt;
        if (tag.empty()) {
            if (!letters(part)) return std::nullopt;
            tag = lower(part);
        } else {
            // A two-letter region is written in capitals; scripts and others keep their form.
            tag += '-';
            // For example "zh_hant_tw" becomes "zh-hant-TW": only the two-letter part is raised.
            tag += part.size() == 2 && letters(part) ? upper(part) : std::string(part);
        }
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return tag;
}

std::vector<std::string> preferredLanguages(const char* languageVar, const char* langVar) {
    std::vector<std::string> out;
    auto add = [&](std::string_view locale) {
        if (auto tag = languageTag(locale); tag && std::find(out.begin(), out.end(), *tag) == out.end())
            out.push_back(*tag);
    };
    if (languageVar) {
        std::string_view list = languageVar;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // With no colon left, substr takes the rest of the list. Empty entries, as in
            // "de::en", are refused by languageTag and so drop out.
            add(list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    if (langVar) add(langVar);
    if (out.empty()) out.push_back("en-US");
    return out;
}

std::vector<std::string> localeTags(const SDL_Locale* locales) {
    std::vector<std::string> out;
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        std::string locale = l->language;
        // Joined with an underscore so that languageTag reads it like a value of LANG; a null or
        // empty country leaves the language alone.
        if (l->country && *l->country) locale += std::string("_") + l->country;
        if (auto tag = languageTag(locale); tag && std::find(out.begin(), out.end(), *tag) == out.end())
            out.push_back(*tag);
    }
    return out;
}

std::vector<std::string> desktopLanguages() {
    // On this system SDL reads LANG and then LANGUAGE itself; elsewhere it asks the system.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::vector<std::string> tags = localeTags(locales);
    // The tags are copies, so the list can go at once; SDL hands it over as one allocation for the
    // caller to free.
    SDL_free(locales);
    if (!tags.empty()) return tags;
    return preferredLanguages(std::getenv("LANGUAGE"), std::getenv("LANG"));
}

std::string systemLanguage(const char* langVar, const std::vector<std::string>& preferred) {
    std::optional<std::string> tag = langVar ? languageTag(langVar) : std::nullopt;
    // A neutral LANG such as "C" gives no tag either, so it falls through to the first preferred
    // language just as an unset one does.
    if (!tag && !preferred.empty()) tag = preferred.front();
    if (!tag) return "en";
    const std::string language = tag->substr(0, tag->find('-'));
    if (language == "zh") {
        const std::size_t dash = tag->find('-');
        // Counts what follows the first dash: "zh-TW" leaves 2 characters and is returned whole,
        // while "zh-Hant" leaves 4 and is cut to "zh".
        if (dash != std::string::npos && tag->size() - dash - 1 == 2) return *tag;
    }
    return language;
}

std::optional<DevicePreset> findPreset(std::string_view name) {
    DevicePreset p;
    p.name = std::string(name);
    // A preset keeps the real desktop's languages, so choosing one does not change the language of
    // the book.
    p.device.preferredLanguages = desktopLanguages();
    p.device.systemLanguage = systemLanguage(std::getenv("LANG"), p.device.preferredLanguages);
    p.device.manufacturer = "Desktop";
    if (name == "phone") {
        // A 5-inch 1080p phone held sideways.
        p.device.screenWidth = 1920;
        p.device.screenHeight = 1080;
        // Density and size go together: the diagonal of 1920 x 1080 is about 2203 pixels, and 2203
        // / 440 gives the 5 inches.
        p.device.dpi = 440;
        p.windowWidth = 1280;
        p.windowHeight = 720;
        return p;
    }
    if (name == "tablet") {
        // A 9.7-inch 4:3 tablet.
        p.device.screenWidth = 2048;
        p.device.screenHeight = 1536;
        // The diagonal is 2560 pixels, and 2560 / 264 gives 9.7 inches.
        p.device.dpi = 264;
        p.windowWidth = 1024;
        p.windowHeight = 768;
        return p;
    }
    return std::nullopt;
}

std::string manufacturer(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return "Desktop";
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "Desktop";
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    // The lowered copy serves only the search below; the name is returned in its own capitals.
    std::string lower;
    for (unsigned char c : line) lower += static_cast<char>(std::tolower(c));
    // Boards that never had their maker filled in say so in a few stock ways.
    for (const char* stock : {"to be filled", "default string", "system manufacturer", "not specified", "o.e.m"})
        if (lower.find(stock) != std::string::npos) return "Desktop";
    return line;
}

rt::DeviceInfo desktopDevice(const WindowOptions& window) {
    rt::DeviceInfo d;
    d.preferredLanguages = desktopLanguages();
    d.systemLanguage = systemLanguage(std::getenv("LANG"), d.preferredLanguages);
    int w = window.width, h = window.height;
    SDL_DisplayMode mode{};
    // When the display's mode cannot be read, the window's size from the options stays in use.
    if (window.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    d.screenWidth = std::max(w, 1);
    d.screenHeight = std::max(h, 1);
    float ddpi = 0;
    // A density of zero counts as unknown even when SDL reports success.
    d.dpi = SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 ? double(ddpi) : kFallbackDpi;
    d.manufacturer = manufacturer();
    return d;
}

}  // namespace sdl
