#include "interludes/tr02_finestre.h"

#include <array>
#include <string_view>

#include "props/prop_toggle.h"
#include "runtime/stage.h"

namespace book {

namespace {

constexpr std::array<std::string_view, 5> kShutters{"casa_con_finestre.fin2", "casa_con_finestre.fin3",
                                                    "casa_con_finestre.fin4", "casa_con_finestre.fin5",
                                                    "casa_con_finestre.fin6"};
constexpr rt::EventType kTouch = rt::EventType::touchBegin;

}  // namespace

// The walking pair is placed anew at 213 and at 327 (where the parrot joins it),
// so each stage's taps on the big cat stand alone: between 142 and 212 a touch on
// the kitten also squashes the big cat, later ones do not stack up.
TR02_FINESTRE_165::TR02_FINESTRE_165() {
    action(1, &TR02_FINESTRE_165::frame1);
    action(142, &TR02_FINESTRE_165::frame142);
    action(213, &TR02_FINESTRE_165::frame213);
    action(327, &TR02_FINESTRE_165::frame327);
    action(443, &TR02_FINESTRE_165::frame443);
    action(491, &TR02_FINESTRE_165::frame491);
    action(494, &TR02_FINESTRE_165::frame494);
    action(515, &TR02_FINESTRE_165::frame515);
    action(518, &TR02_FINESTRE_165::frame518);
}

void TR02_FINESTRE_165::frame1() {
    at("casa_con_finestre.fin1").holdAt("OFF");
    stage().setInputMode(rt::InputMode::touchPoints);
    for (std::string_view s : kShutters) armPropToggle(*this, at(s), "tapObject4", ToggleRule::twoWay);
    listen(at("B_GATTONE.gattino_small"), kTouch, "tapObject49", &TR02_FINESTRE_165::tapObject49);
    listen(at("B_GATTONE.gattone_finestre_btn"), kTouch, "tapObject4999", &TR02_FINESTRE_165::squashGattone);
}

void TR02_FINESTRE_165::frame142() {
    listen(at("B_GATTONE"), kTouch, "tapObject499912", &TR02_FINESTRE_165::squashGattone);
}

void TR02_FINESTRE_165::frame213() {
    listen(at("B_GATTONE"), kTouch, "tapObject49991211", &TR02_FINESTRE_165::squashGattone);
}

void TR02_FINESTRE_165::frame327() {
    armPropToggle(*this, at("B_GATTONE.pappagallo"), "tapObject4P", ToggleRule::onOnly);
    listen(at("B_GATTONE.gattone_finestre"), kTouch, "tapObject4999121112", &TR02_FINESTRE_165::squashGattone);
}

void TR02_FINESTRE_165::frame443() {
    listen(at("B_GATTONE.gattino_small"), kTouch, "tapObject1149", &TR02_FINESTRE_165::tapObject49);
    listen(at("B_GATTONE.gattone_finestre_btn"), kTouch, "tapObject114999", &TR02_FINESTRE_165::squashGattone);
}

void TR02_FINESTRE_165::frame491() { unlisten(at("B_GATTONE.gattone_finestre_btn"), kTouch, "tapObject4999"); }

void TR02_FINESTRE_165::frame494() {
    rt::Clip& last = at("casa_con_finestre.fin6");
    if (last.currentLabel() == "standby") last.playFrom("ON");
}

void TR02_FINESTRE_165::frame515() { stage().sound().play("TRANS_2_saltanosull_albero"); }

// The second view of the house shows window 6 shut, and window 5 as the child left it.
void TR02_FINESTRE_165::frame518() {
    at("casa_con_finestre2.fin6").holdAt("OFF");
    if (at("casa_con_finestre.fin5").currentLabel() != "standby") at("casa_con_finestre2.fin5").holdAt("OFF");
}

void TR02_FINESTRE_165::tapObject49(rt::Event&) { at("B_GATTONE.gattino_small").playFrom("touch"); }

void TR02_FINESTRE_165::squashGattone(rt::Event&) {
    stage().sound().play("GATTONESQUASHALTO");
    at("B_GATTONE.gattone_finestre").playFrom("B_swipe_giu_corpo");
}

}  // namespace book
