/*
 * Holds the step table of the interlude with the washing lines. Frame 1 arms the laundry and the
 * basin, frames 345 and 635 arm guarded taps on the cats, and frame 833 sends the cats to their
 * obstacle labels.
 */
#include "interludes/tr06_panni.h"

namespace book {

namespace {

using namespace step;

constexpr std::string_view kCats[] = {"B_GATTONE", "S_GATTINO"};
constexpr std::string_view kGarments[] = {"stendino_1.canotta", "stendino_1.maglia", "stendino_1.jeans",
                                          "stendino_2.maglia",  "stendino_2.jeans",  "stendino_3.canotta",
                                          "stendino_3.maglia"};
constexpr std::string_view kSocks[] = {"stendino_2.calzino_1", "stendino_2.calzino_2", "stendino_3.calzino_1"};
constexpr std::string_view kSheets[] = {"stendino_2.lenzuolo", "stendino_3.lenzuolo"};

constexpr Tap tapObject12 = tap::toggle("tapObject12", ToggleRule::twoWay);
// Each sock on a line drops once: the handler takes itself off the sock.
constexpr Tap tapObjectCalzino = tap::toggle("tapObjectCalzino", ToggleRule::once);
// Same rule as the garments under a separate handler name, so a disarm step could remove one
// group's taps without the other's.
constexpr Tap tapObject12_lenzuolo = tap::toggle("tapObject12_lenzuolo", ToggleRule::twoWay);
// The loose sock has its own rule: onOnly, where the socks on the lines use once.
constexpr Tap tapObjectCalzino_Salto = tap::toggle("tapObjectCalzino_Salto", ToggleRule::onOnly);
constexpr Tap tapObject_catino = tap::toggle("tapObject_catino", ToggleRule::byFrame);
// The same as the story timeline's tap on the cats, which runs first: they add nothing.
constexpr Tap saltone555 = tap::guarded("saltone555", 30, "touch");
constexpr Tap saltone1555 = tap::guarded("saltone1555", 30, "touch");

// Rows must stay in ascending frame order, which the clip's constructor asserts. The four distinct
// frames, 1, 345, 635 and 833, give four frame actions.
constexpr InterludeStep TR06_PANNI_391[] = {
    touchPoints(1),
    arm(1, tapObject12, kGarments),
    arm(1, tapObjectCalzino, kSocks),
    arm(1, tapObject12_lenzuolo, kSheets),
    arm(1, tapObjectCalzino_Salto, "calzino_singolo"),
    arm(1, tapObject_catino, "catino"),
    touchPoints(345),
    arm(345, saltone555, kCats),
    touchPoints(635),
    arm(635, saltone1555, kCats),
    playFrom(833, "B_GATTONE", "B_ostacolo"),
    playFrom(833, "S_GATTINO", "S_ostacolo"),
};

}  // namespace

std::span<const InterludeStep> TR06_PANNI_391_steps() { return TR06_PANNI_391; }

}  // namespace book
