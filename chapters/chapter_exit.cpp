#include "chapters/chapter_exit.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

// The music plays on into the interlude and belongs to it.
void startInterludeMusic(rt::Clip& level, SuspendableTrack& music) { music.start(level.stage(), Carry::nextScene); }

void leaveForInterlude(rt::Clip& level, std::string_view nextScene) {
    if (STORIA* story = storyOf(level)) story->playFrom(1, nextScene);
}

}  // namespace book
