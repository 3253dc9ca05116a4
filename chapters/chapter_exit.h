#pragma once
// The way a level clip leaves its chapter for the interlude after it: the
// interlude's music starts a frame or a few before the story timeline moves on,
// so it overlaps the chapter's close and plays on into the interlude.
#include <string_view>

#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace book {

void startInterludeMusic(rt::Clip& level, SuspendableTrack& music);
// The story timeline plays from frame 1 of `nextScene`.
void leaveForInterlude(rt::Clip& level, std::string_view nextScene);

}  // namespace book
