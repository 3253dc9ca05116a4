#pragma once
// The credits and more-apps buttons, moved outward into the side space a screen
// wider than 4:3 leaves (inward on a narrower one), and a little further on a
// tablet. Each press leaves the cover for its web page.
#include <optional>
#include <string_view>

#include "runtime/clip.h"

namespace book {

struct SideSpace {
    double spazio_laterale;  // stage units each button moves outward
    double screenInches;     // the diagonal, to two decimals
};
SideSpace sideSpace(int widthPx, int heightPx, double dpi);

class content_btn_credits_52 : public rt::Clip {
public:
    content_btn_credits_52();

private:
    void frame1();
    void credits_btn(rt::Event&);
    void moreapps(rt::Event&);
    void leaveFor(std::string_view scene, std::string_view handler, rt::Clip& button);

    double spazio_laterale = 0;
    int w = 0, h = 0;
    double dpi = 0;
    double screenInches = 0;
    // Where the timeline put the buttons, kept so that a second frame 1 on this
    // instance does not move them twice.
    std::optional<double> creditsAuthoredX, moreAppsAuthoredX;
};

}  // namespace book
