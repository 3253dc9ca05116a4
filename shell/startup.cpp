#include "shell/startup.h"

#include <algorithm>
#include <array>

#include "runtime/stage.h"

namespace book {

namespace {

struct LinkRow {
    std::string_view code;
    std::string_view prefix;    // before "credits/"
    std::string_view moreApps;  // the whole more-apps path
    std::string_view slugKey;   // which title slug the row uses
};

constexpr std::array<LinkRow, 18> kLinks{{
    {"fr", "fr/", "fr/plus-dapplications/", "fr"},
    {"ko", "ko/", "ko/ko-more-apps/", "ko"},
    {"nl", "nl/", "nl/andere-apps/", "nl"},
    {"en", "en/", "en/more-apps/", "en"},
    {"de", "de/", "de/weitere-app/", "de"},
    {"it", "", "more-apps/", "it"},
    {"ja", "ja/", "ja/ja-more-apps/", "ja"},
    {"sv", "sv/", "sv/andra-appar/", "sv"},
    {"pt", "pt-pt/", "pt-pt/outras-aplicacoes/", "pt"},
    {"ru", "ru/", "ru/ru-more-apps/", "ru"},
    {"es", "es/", "es/otras-aplicaciones/", "es"},
    {"zh", "zh-hans/", "zh-hans/zh-more-apps/", "zh"},
    {"tr", "tr/", "tr/diger-uygulamalar/", "tr"},
    {"no", "nb/", "nb/andre-apper/", "sv"},
    {"nn", "nb/", "nb/andre-apper/", "sv"},
    {"nb", "nb/", "nb/andre-apper/", "sv"},
    {"da", "da/", "da/andre-apps/", "da"},
    // The site's own percent-encoded word; kept byte for byte.
    {"th", "th/", "th/%E0%B9%81%E0%B8%AD%E0%B8%9B%E0%B8%AD%E0%B8%B7%E0%B9%88%E0%B8%99%E0%B9%86/", "th"},
}};

const LinkRow& rowFor(std::string_view code) {
    const auto* it = std::find_if(kLinks.begin(), kLinks.end(), [&](const LinkRow& r) { return r.code == code; });
    if (it != kLinks.end()) return *it;
    return *std::find_if(kLinks.begin(), kLinks.end(), [](const LinkRow& r) { return r.code == "en"; });
}

std::string slugFor(std::string_view key, const WebSettings& settings) {
    if (auto it = settings.titleSlugs.find(std::string(key)); it != settings.titleSlugs.end()) return it->second;
    // A settings file that leaves a language out still yields a working page.
    if (auto it = settings.titleSlugs.find("en"); it != settings.titleSlugs.end()) return it->second;
    return {};
}

std::string rootOf(const WebSettings& settings) {
    std::string root = settings.siteRoot;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

}  // namespace

DeviceProfile computeDeviceProfile(const rt::DeviceInfo& device) {
    DeviceProfile p;
    // A platform that reports no usable resolution is taken as the authored 4:3 stage.
    p.aspect_ratio = device.screenWidth > 0 && device.screenHeight > 0
                         ? static_cast<double>(device.screenWidth) / device.screenHeight
                         : rt::Stage::kWidth / rt::Stage::kHeight;
    p.larghezza_proporzionata_allo_stage = rt::Stage::kHeight * p.aspect_ratio;
    // Platforms always report at least one language; if one ever reports none we
    // read it as English rather than leave the code empty.
    const std::string first = device.preferredLanguages.empty() ? "en" : device.preferredLanguages.front();
    p.linguaDispositivo = first.substr(0, 2);
    return p;
}

LinkSet linksFor(std::string_view code, const WebSettings& settings) {
    const LinkRow& row = rowFor(code);
    const std::string root = rootOf(settings);
    // All three addresses take the site root's scheme as configured.
    LinkSet links;
    links.credits = root + "/" + std::string(row.prefix) + "credits/" + slugFor(row.slugKey, settings) + "/";
    links.moreApps = root + "/" + std::string(row.moreApps);
    links.exit = root + "/exit";
    return links;
}

void runStartup(StoryGlobals& globals, const rt::DeviceInfo& device, const WebSettings& settings) {
    const DeviceProfile profile = computeDeviceProfile(device);
    globals.stagefullScreenWidth = profile.larghezza_proporzionata_allo_stage;
    globals.stagefullScreenHeight = rt::Stage::kHeight;

    globals.linguaDispositivo = profile.linguaDispositivo;

    const LinkSet links = linksFor(globals.linguaDispositivo, settings);
    globals.link_exit = links.exit;
    globals.link_credits = links.credits;
    globals.link_moreapps = links.moreApps;

    globals.label_scena = "uscita_livello";
    globals.height_uscita = 1700;
    globals.time_uscita = 1;
}

}  // namespace book
