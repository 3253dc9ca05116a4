#include "interludes/tr07_casa.h"

namespace book {

namespace {

using namespace step;

// Every prop that toggles both ways, the goldfish itself among them.
constexpr std::string_view kProps[] = {
    "ombrello", "pianta", "orologio", "tavolino.c_libri",
    "mobile1.libri_1a", "mobile1.libri_2", "mobile1.libri_3", "mobile1.libri_4",
    "mobile2.libri_2", "mobile2.libri_3", "mobile2.libri_4",
    "mobile3.pesce_rosso_c.pesce_rosso",
    "mobile3.libri_1", "mobile3.libri_2", "mobile3.libri_3", "mobile3.libri_4"};

constexpr Tap tapObject14 = tap::toggle("tapObject14", ToggleRule::twoWay);
// A cushion puffs only while the sofa rests: one cushion at a time.
constexpr Tap tapObject14dx = tap::playAtStandby("tapObject14dx", "divano", "ON_dx");
constexpr Tap tapObject14sx = tap::playAtStandby("tapObject14sx", "divano", "ON_sx");
constexpr Tap tapObject14_tazza = tap::toggle("tapObject14_tazza", ToggleRule::onOnly);
// The flower's tap area toggles the flower behind it.
constexpr Tap tapObject1412 = tap::toggleTarget("tapObject1412", ToggleRule::twoWay, "mobile2.fiore");
// The bowl's tap area makes the fish dart while it swims its loop.
constexpr Tap tapObject141 = tap::playBelow("tapObject141", "mobile3.pesce_rosso_c.pesce_rosso", 80, "OFF");

// The snoring here is a plain sound that loops: it is not brought back after a
// focus change, and it stops a frame before the story moves on into chapter
// 8, whose dog snores on its own.
constexpr std::string_view kSnore = "myChannel_SCEN_8_CANERUSSOLOOP1_sound";

constexpr InterludeStep TR07_CASA_439[] = {
    touchPoints(1),
    arm(1, tapObject14, kProps),
    arm(1, tapObject14dx, "divano.cuscino_dx"),
    arm(1, tapObject14sx, "divano.cuscino_sx"),
    arm(1, tapObject14_tazza, "tavolino.c_tazza"),
    arm(1, tapObject1412, "mobile2.bottone_fiore"),
    arm(1, tapObject141, "mobile3.bottone_pesce_rosso"),
    soundKept(999, "SCEN_8_CANERUSSOLOOP", kSnore, 10),
    // The cats meet the dog; both its heads come to rest.
    holdAtFrame(1065, "cane.testa", 1),
    playFrom(1065, "B_GATTONE", "B_ostacolo"),
    playFrom(1065, "S_GATTINO", "S_ostacolo"),
    holdAtFrame(1066, "cane_russare.testa", 1),
    stopKept(1121, kSnore),
};

}  // namespace

std::span<const InterludeStep> TR07_CASA_439_steps() { return TR07_CASA_439; }

}  // namespace book
