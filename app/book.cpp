/*
 * Ties the program to one book: it registers that book's clip classes, names the story timeline's
 * type and starts the stage on it.
 */
#include "app/book.h"

#include "runtime/text.h"
#include "shell/register.h"

namespace app {

void registerBook(rt::ClipFactory& factory, const std::optional<std::string>& siteRoot) {
    book::WebSettings web;
    // Without a site root, `web` keeps its own default.
    if (siteRoot) web.siteRoot = *siteRoot;
    book::registerBook(factory, web);
}

std::string_view storyTimelineType() { return "STORIA"; }

int startStory(rt::Stage& stage, const std::optional<std::string>& scene, std::ostream& errors) {
    if (!stage.start(storyTimelineType())) {
        errors << "storybook: the assets have no clip type '" << storyTimelineType() << "' for the story timeline\n";
        return 1;
    }
    // The jump needs a started timeline, so it comes second.
    if (scene && !stage.jumpToScene(*scene)) {
        errors << "storybook: the story timeline has no scene '" << rt::escapeControls(*scene, false) << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace app
