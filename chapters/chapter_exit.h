#pragma once
// The way a level clip leaves its chapter for the interlude after it: the home
// button leaves and every sound stops; then the interlude's music starts (so it
// overlaps the chapter's close), the cats' frames are saved for the interlude,
// and the story timeline moves on.
#include <string_view>

#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace book {

// Step 1, on the level clip's exit frame.
void beginChapterExit(rt::Clip& level);
// Steps 2 to 4, a frame or a few later. `saveCats` is false where the next
// interlude places its cats afresh.
void finishChapterExit(rt::Clip& level, SuspendableTrack& music, std::string_view nextScene, bool saveCats);
// The same two halves, for chapters whose music starts frames before they leave.
void startInterludeMusic(rt::Clip& level, SuspendableTrack& music);
void leaveForInterlude(rt::Clip& level, std::string_view nextScene, bool saveCats);

}  // namespace book
