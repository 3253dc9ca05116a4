/*
 * Places the two menu buttons for the current screen and sends each press to its scene. Frame 1
 * works out the side space, shifts both buttons from their authored places and stores the new
 * positions in the story's globals, where the no-click copies read them. Both presses then share
 * one way out, leaveFor.
 */
#include "cover/menu_buttons.h"

#include <cmath>

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {
constexpr double kButtonsSpan = 1085;  // stage units the two buttons are authored for
constexpr double kPhoneInches = 6;     // diagonals below this are phones
constexpr double kTabletExtra = 30;
}  // namespace

// A stage width of 1365 units gives (1365 - 1085) / 2 = 140 units a side, or 170 on a tablet; a
// width below 1085 gives a negative value. Both heightPx and dpi are divisors and must not be
// zero.
SideSpace sideSpace(int widthPx, int heightPx, double dpi) {
    const double stageWidth = static_cast<double>(widthPx) * rt::Stage::kHeight / heightPx;
    double side = (stageWidth - kButtonsSpan) / 2;
    const double wi = widthPx / dpi, hi = heightPx / dpi;
    // Rounding comes before the comparison, so a diagonal of 5.996 inches becomes 6.00 and counts
    // as a tablet.
    const double inches = std::round(std::sqrt(wi * wi + hi * hi) * 100) / 100;
    if (inches >= kPhoneInches) side += kTabletExtra;
    return {side, inches};
}

content_btn_credits_52::content_btn_credits_52() { action(1, &content_btn_credits_52::frame1); }

void content_btn_credits_52::frame1() {
    stop();
    const rt::DeviceInfo& device = stage().device();
    w = device.screenWidth;
    h = device.screenHeight;
    dpi = device.dpi;
    const SideSpace s = sideSpace(w, h, dpi);
    spazio_laterale = s.spazio_laterale;
    screenInches = s.screenInches;

    rt::Clip& credits = at("btn_credits");
    rt::Clip& moreApps = at("moreapps_btn");
    if (!creditsAuthoredX) creditsAuthoredX = credits.x();
    if (!moreAppsAuthoredX) moreAppsAuthoredX = moreApps.x();
    const double creditsX = *creditsAuthoredX - spazio_laterale;
    const double moreAppsX = *moreAppsAuthoredX + spazio_laterale;
    if (STORIA* story = storyOf(*this)) {
        story->globals().credits_x_original = creditsX;
        story->globals().more_apps_x_original = moreAppsX;
    }
    credits.setX(creditsX);
    moreApps.setX(moreAppsX);
    listen(credits, rt::EventType::press, "credits_btn", &content_btn_credits_52::credits_btn);
    listen(moreApps, rt::EventType::press, "moreapps", &content_btn_credits_52::moreapps);
}

void content_btn_credits_52::credits_btn(rt::Event&) { leaveFor("CREDITS", "credits_btn", at("btn_credits")); }

void content_btn_credits_52::moreapps(rt::Event&) { leaveFor("MOREAPPS", "moreapps", at("moreapps_btn")); }

void content_btn_credits_52::leaveFor(std::string_view scene, std::string_view handler, rt::Clip& button) {
    // Without a story, the sounds still stop and the press is still disarmed, but no scene
    // changes.
    STORIA* story = storyOf(*this);
    stage().sound().stopAll();
    if (story) story->at("transizione").holdAt("open_webview");
    unlisten(button, rt::EventType::press, handler);
    if (story) story->holdAt(1, scene);
}

}  // namespace book
