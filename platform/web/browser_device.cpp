/*
 * Turns what a page reports about its browser into the runtime's device description. Each language
 * tag passes through normalizeLanguageTag, which both vets and recases it, and what remains is
 * gathered in order without repeats; the first entry then decides the system language. One vetted
 * pixel ratio scales both the viewport and the estimated density, so the two stay in proportion.
 * No state is kept between calls.
 */
#include "platform/web/browser_device.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace web {

namespace {

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isTagChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

constexpr double kMousePpi = 96, kPhonePpi = 160, kTabletPpi = 132;
constexpr double kPhoneShortSide = 600;  // CSS pixels

}  // namespace

std::string normalizeLanguageTag(std::string_view tag) {
    std::string out;
    std::size_t start = 0;
    for (int part = 0;; ++part) {
        const std::size_t dash = tag.find_first_of("-_", start);
        const std::string_view sub = tag.substr(start, dash == std::string_view::npos ? dash : dash - start);
        // An empty subtag comes from an empty tag or from a leading, doubled or trailing
        // separator, and rejects the whole tag. "en_US.UTF-8" fails too, because "US.UTF" holds a
        // dot.
        if (sub.empty() || sub.size() > 8 || !std::all_of(sub.begin(), sub.end(), isTagChar)) return "";
        if (part == 0 && !std::all_of(sub.begin(), sub.end(), isLetter)) return "";
        if (part > 0) out += '-';
        for (char c : sub) {
            const bool region = part > 0 && sub.size() == 2 && isLetter(sub[0]);
            out += static_cast<char>(part == 0 ? std::tolower(static_cast<unsigned char>(c))
                                     : region ? std::toupper(static_cast<unsigned char>(c))
                                              : c);
        }
        if (dash == std::string_view::npos) return out;
        start = dash + 1;
    }
}

rt::DeviceInfo deviceFromBrowser(const BrowserFacts& f) {
    rt::DeviceInfo d;
    d.preferredLanguages.clear();
    for (const std::string& raw : f.languages) {
        const std::string tag = normalizeLanguageTag(raw);
        if (!tag.empty() && std::find(d.preferredLanguages.begin(), d.preferredLanguages.end(), tag) ==
                                d.preferredLanguages.end())
            d.preferredLanguages.push_back(tag);
    }
    if (d.preferredLanguages.empty()) d.preferredLanguages.push_back("en-US");
    const std::string& first = d.preferredLanguages.front();
    const std::size_t dash = first.find('-');
    d.systemLanguage = first.substr(0, dash);
    // The length test lets through only a lone two-letter region: "zh-TW" has 5 - 2 - 1 = 2
    // characters after the dash and is kept whole, while "zh-Hant-TW" has 7 and becomes "zh".
    if (d.systemLanguage == "zh" && dash != std::string::npos && first.size() - dash - 1 == 2) d.systemLanguage = first;

    const double ratio = std::isfinite(f.devicePixelRatio) && f.devicePixelRatio > 0 ? f.devicePixelRatio : 1;
    // A size that is not finite counts as 0 and is then raised to 1, so neither dimension is ever
    // zero. 390 CSS pixels at ratio 3 give 1170.
    auto pixels = [&](double css) {
        return std::clamp(static_cast<int>(std::lround((std::isfinite(css) ? css : 0) * ratio)), 1, 16384);
    };
    d.screenWidth = pixels(f.cssWidth);
    d.screenHeight = pixels(f.cssHeight);
    const double shortSide = std::min(f.cssWidth, f.cssHeight);
    // A touch screen 390 CSS pixels across its shorter side, at ratio 3, gets 3 * 160 = 480.
    d.dpi = ratio * (!f.coarsePointer ? kMousePpi : shortSide < kPhoneShortSide ? kPhonePpi : kTabletPpi);

    const std::string& ua = f.userAgent;
    const bool apple = ua.find("iPhone") != std::string::npos || ua.find("iPad") != std::string::npos ||
                       (ua.find("Macintosh") != std::string::npos && f.maxTouchPoints > 1);
    d.manufacturer = apple ? "Web iOS" : "Web";
    return d;
}

}  // namespace web
