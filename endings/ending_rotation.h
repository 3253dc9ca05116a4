#pragma once
// The ending rotation: successive readings end differently, in a fixed cycle
// kept across launches in the local store "Finali_scene" under `finali`. Each
// fridge press moves it on one step and writes the new value at once, so a book
// that is killed (a tablet reclaiming memory, a power cut) never repeats an
// ending it has already chosen.
#include <array>
#include <optional>
#include <string_view>

namespace rt {
class Stage;
}

namespace book {

inline constexpr std::string_view kEndingsStore = "Finali_scene";
inline constexpr std::string_view kEndingsKey = "finali";

// The ending scenes, in the order of the cycle: `finali` 1 to 4.
inline constexpr std::array<std::string_view, 4> kEndingScenes{"18_FINALE_salsiccia", "18_FINALE_dolce",
                                                              "18_FINALE_pollo", "18_FINALE_pesce"};

// The value after a press: absent (never chosen, or not a number in a damaged
// store) becomes 1, anything else one more; 5 or more starts the cycle again at 1.
double nextEnding(std::optional<double> finali);
// The scene a value plays: 1 to 4 by the cycle, any other value the first ending.
std::string_view endingScene(double finali);

// Reads the rotation, moves it on, writes it at once; returns the scene to play.
std::string_view advanceEndingRotation(rt::Stage& stage);

}  // namespace book
