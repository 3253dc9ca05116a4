#include "cover/parental_gate.h"

namespace book {

namespace {
constexpr double kPanThreshold = 20;  // a movement of exactly this much does not count
}

int classifyPan(double dx, double dy, int previous) {
    if (dx > kPanThreshold) return kDirRight;
    if (dy > kPanThreshold) return kDirDown;
    if (dx < -kPanThreshold) return kDirLeft;
    if (dy < -kPanThreshold) return kDirUp;
    return previous;
}

CreditsRoute creditsRoute(std::string_view manufacturer, std::string_view platformLanguage, int screenWidthPx) {
    constexpr std::string_view kIphone = "credits_iphone";
    if (manufacturer.find("iOS") != std::string_view::npos) {
        // Tablets of that make are 1024 or 2048 pixels wide; everything else is a phone.
        const bool tablet = screenWidthPx == 1024 || screenWidthPx == 2048;
        const std::string_view scene = platformLanguage == "fr" ? "CREDITS_FR" : "CREDITS";
        return {scene, tablet ? std::string_view() : kIphone};
    }
    return {"CREDITS", screenWidthPx >= 1280 ? std::string_view() : kIphone};
}

}  // namespace book
