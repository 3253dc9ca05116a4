#include "chapters/chapter_exit.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

void beginChapterExit(rt::Clip& level) {
    if (rt::Clip* holder = level.parent()) holder->at("bottone_home").playFrom("end_ico_home");
    level.stage().sound().stopAll();
}

void finishChapterExit(rt::Clip& level, SuspendableTrack& music, std::string_view nextScene, bool saveCats) {
    startInterludeMusic(level, music);
    leaveForInterlude(level, nextScene, saveCats);
}

// The music plays on into the interlude and belongs to it.
void startInterludeMusic(rt::Clip& level, SuspendableTrack& music) { music.start(level.stage(), Carry::nextScene); }

void leaveForInterlude(rt::Clip& level, std::string_view nextScene, bool saveCats) {
    STORIA* story = storyOf(level);
    if (!story) return;
    if (saveCats) {
        story->globals().GATTONE_frame = level.at("B_GATTONE").currentFrame();
        story->globals().GATTINO_frame = level.at("S_GATTINO").currentFrame();
    }
    story->playFrom(1, nextScene);
}

}  // namespace book
