/*
 * Holds the lettering at the frame for the story's language code, or at the English one outside a
 * story.
 */
#include "cover/more_apps_button.h"

#include "cover/localised_art.h"
#include "shell/story_timeline.h"

namespace book {

more_apps_button_54::more_apps_button_54() { action(1, &more_apps_button_54::frame1); }

void more_apps_button_54::frame1() {
    STORIA* story = storyOf(*this);
    holdAt(labelForDeviceLanguage(story ? story->globals().linguaDispositivo : std::string_view()));
}

}  // namespace book
