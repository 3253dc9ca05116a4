#include "app/book.h"

namespace app {

void registerBook(rt::ClipFactory& factory) {
    // The story's clip classes register here, one line each, as they are
    // written (factory.add<Storia>("STORIA"), ...). Until then every clip
    // type is a plain timeline.
    (void)factory;
}

std::string_view storyTimelineType() { return "STORIA"; }

int startStory(rt::Stage& stage, const std::optional<std::string>& scene, std::ostream& errors) {
    if (!stage.start(storyTimelineType())) {
        errors << "storybook: the assets have no clip type '" << storyTimelineType() << "' for the story timeline\n";
        return 1;
    }
    if (scene && !stage.jumpToScene(*scene)) {
        errors << "storybook: the story timeline has no scene '" << *scene << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace app
