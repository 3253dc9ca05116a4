/*
 * Turns the story's shared variables into text pairs, sending required numbers straight to
 * rt::formatNumber and optional ones through a helper that handles absence. STORIA::globalsText
 * passes its own globals here.
 */
#include "shell/story_globals.h"

#include "runtime/trace.h"

namespace book {

namespace {

// Serves both the frame numbers and the button positions; an int widens to double without loss.
template <class T>
std::string optionalText(const std::optional<T>& v) {
    // Tests presence, not value, so a stored 0 is still formatted as a number.
    return v ? rt::formatNumber(static_cast<double>(*v)) : std::string("none");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> globalsText(const StoryGlobals& g) {
    // The strings are copies, so the result keeps its values when g changes later.
    return {
        {"linguaDispositivo", g.linguaDispositivo},
        {"stagefullScreenWidth", rt::formatNumber(g.stagefullScreenWidth)},
        {"stagefullScreenHeight", rt::formatNumber(g.stagefullScreenHeight)},
        {"link_credits", g.link_credits},
        {"link_moreapps", g.link_moreapps},
        {"link_exit", g.link_exit},
        {"label_scena", g.label_scena},
        {"height_uscita", rt::formatNumber(g.height_uscita)},
        {"time_uscita", rt::formatNumber(g.time_uscita)},
        {"GATTONE_frame", optionalText(g.GATTONE_frame)},
        {"GATTINO_frame", optionalText(g.GATTINO_frame)},
        {"credits_x_original", optionalText(g.credits_x_original)},
        {"more_apps_x_original", optionalText(g.more_apps_x_original)},
        {"cane_frame", optionalText(g.cane_frame)},
        {"cane_testa_frame", optionalText(g.cane_testa_frame)},
    };
}

}  // namespace book
