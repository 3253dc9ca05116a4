#pragma once
// The fountain's sound in chapter 6, a clip of its own that the level clip
// drives: played from its frame 2 it starts the fountain, a long loop that
// pauses and resumes with the app's focus; held at "stop_fontana", at its
// frame 1 or at "stop_notification_fontana" it ends the fountain's track.
//
// The track is the book's usual SuspendableTrack with its names:
// SCENA_612_fontana_sound_sound (the asset SCENA_6_fontana),
// pausePositionSCENA_612_fontana_sound, the pair
// handleDeactivateSCENA_612_fontana_sound / handleActivateSCENA_612_fontana_sound,
// and the channel this clip calls myChannel_fontana_sound, which it empties
// once the fountain is over.
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace book {

class SCENA_6_suono_irrigatore_367 : public rt::Clip {
public:
    // A fountain runs for as long as the chapter waits: started with this many
    // repetitions, resumed with fewer.
    static constexpr int kStartLoops = 99999;
    static constexpr int kResumeLoops = 9999;

    SCENA_6_suono_irrigatore_367();

    const SuspendableTrack& fountain() const { return fontana_; }

private:
    void frame1();
    void frame3();
    void frame19();
    void frame351();
    void endFountain();

    SuspendableTrack fontana_{"SCENA_612_fontana_sound", "SCENA_6_fontana", kStartLoops, kResumeLoops};
};

}  // namespace book
