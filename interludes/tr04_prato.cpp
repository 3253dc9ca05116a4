#include "interludes/tr04_prato.h"

namespace book {

namespace {

using namespace step;

constexpr std::string_view kCats[] = {"B_GATTONE", "S_GATTINO"};
constexpr std::string_view kFlowers1[] = {
    "cespuglio_grande1.cespuglione.fiore_1", "cespuglio_grande1.cespuglione.fiore_2",
    "cespuglio_grande1.cespuglione.fiore_3", "cespuglio_grande1.cespuglione.fiore_4",
    "cespuglio_grande1.cespuglione.fiore_5", "cespuglio_grande1.cespuglione.fiore_6"};
constexpr std::string_view kFlowers2[] = {
    "cespuglio_grande2.cespuglione.fiore_1", "cespuglio_grande2.cespuglione.fiore_2",
    "cespuglio_grande2.cespuglione.fiore_3", "cespuglio_grande2.cespuglione.fiore_4",
    "cespuglio_grande2.cespuglione.fiore_5", "cespuglio_grande2.cespuglione.fiore_6"};

constexpr Tap tapObject128 = tap::toggle("tapObject128", ToggleRule::byFrame);
// The squash is armed on the bush body alone, a sibling of the flowers, so a
// touch on a flower does not also squash the bush.
constexpr Tap tapObject_cespuglio = tap::play("tapObject_cespuglio", "cespuglio_grande1", "Cespuglione_squash");
constexpr Tap tapObject_cespuglio2 = tap::play("tapObject_cespuglio2", "cespuglio_grande2", "Cespuglione_squash");
constexpr Tap tapObject_fiore = tap::bloom("tapObject_fiore", "TRANS_4_fioresiapre", "TRANS_4_fioresichiude");
constexpr Tap tapObject_fiore2 = tap::bloom("tapObject_fiore2", "TRANS_4_fioresiapre", "TRANS_4_fioresichiude");
// The story timeline's plain tap (bound 30) comes first on each cat: in the
// leaves loop, which lies above 30, only this one acts.
constexpr Tap saltone1415 = tap::guarded("saltone1415", 95, "touch_foglie");
constexpr Tap saltone141 = tap::guarded("saltone141", 30, "touch");

// The kitten leads, so it reaches the leaves and leaves them first.
constexpr InterludeStep TR04_PRATO_302[] = {
    touchPoints(1),
    arm(1, tapObject128, "cespuglio_coniglio"),
    touchPoints(18),
    arm(18, tapObject_cespuglio, "cespuglio_grande1.cespuglione.cespuglio_inside"),
    arm(18, tapObject_fiore, kFlowers1),
    soundKept(175, "TRANS_5_cespuglio", "TRANS_5_cespuglio_sound"),
    playFrom(182, "S_GATTINO", "S_trotto_foglie"),
    playFrom(205, "B_GATTONE", "B_trotto_foglie"),
    touchPoints(205),
    arm(205, saltone1415, kCats),
    touchPoints(260),
    arm(260, tapObject_cespuglio2, "cespuglio_grande2.cespuglione.cespuglio_inside"),
    arm(260, tapObject_fiore2, kFlowers2),
    soundKept(390, "TRANS_5_cespuglio", "TRANS_5_cespuglio2_sound"),
    playFrom(463, "S_GATTINO", "S_trotto"),
    playFrom(492, "B_GATTONE", "B_trotto"),
    disarm(492, "saltone1415", kCats),
    touchPoints(492),
    arm(492, saltone141, kCats),
    playFrom(636, "B_GATTONE", "B_ostacolo"),
    playFrom(636, "S_GATTINO", "S_ostacolo"),
};

}  // namespace

std::span<const InterludeStep> TR04_PRATO_302_steps() { return TR04_PRATO_302; }

}  // namespace book
