#include "interludes/tr01_muretto.h"

#include <array>
#include <string_view>

#include "props/prop_toggle.h"
#include "runtime/stage.h"

namespace book {

namespace {

constexpr std::array<std::string_view, 14> kWindows{
    "palazzi.f1", "palazzi.f2",  "palazzi.f11", "palazzi.f22", "palazzi.f3", "palazzi.f4", "palazzi.f31",
    "palazzi.f41", "palazzi.f32", "palazzi.f42", "palazzi.f5", "palazzi.f6", "palazzi.f7", "palazzi.f8"};
constexpr std::array<std::string_view, 3> kLamps{"lampione_1", "lampione_2", "lampione_3"};

}  // namespace

TR01_MURETTO_131::TR01_MURETTO_131() {
    action(1, &TR01_MURETTO_131::frame1);
    action(422, &TR01_MURETTO_131::frame422);
}

void TR01_MURETTO_131::frame1() {
    stage().setInputMode(rt::InputMode::touchPoints);
    for (std::string_view w : kWindows) armPropToggle(*this, at(w), "tapObject", ToggleRule::twoWay);
    for (std::string_view l : kLamps) armPropToggle(*this, at(l), "tapObject_lampione", ToggleRule::twoWaySound);
}

void TR01_MURETTO_131::frame422() {
    at("B_GATTONE").playFrom("B_ostacolo");
    at("S_GATTINO").playFrom("S_ostacolo");
}

}  // namespace book
