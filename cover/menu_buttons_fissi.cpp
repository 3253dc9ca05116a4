#include "cover/menu_buttons_fissi.h"

#include "shell/story_timeline.h"

namespace book {

content_btn_credits_fissi_noclick_76::content_btn_credits_fissi_noclick_76() {
    action(1, &content_btn_credits_fissi_noclick_76::frame1);
}

// Before the live buttons have first been placed there is no correction to copy.
void content_btn_credits_fissi_noclick_76::frame1() {
    stop();
    STORIA* story = storyOf(*this);
    if (!story) return;
    const StoryGlobals& g = story->globals();
    if (g.credits_x_original) at("btn_credits_fissi").setX(*g.credits_x_original);
    if (g.more_apps_x_original) at("moreapps_btn_fissi").setX(*g.more_apps_x_original);
}

}  // namespace book
