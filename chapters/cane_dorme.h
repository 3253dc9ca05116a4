#pragma once
// Chapter 8's sleeping dog. It settles, then sleeps in a loop from
// "dorme_inizio" to frame 169; "sveglia_cane" wakes it for a moment and frame
// 208 sends it back to frame 2. Its frame 1 starts its snoring, a track of its
// own that repeats for hours, on start and on resume; the dog never drops its
// pair itself (the chapter's scene takes it along when the story moves on).
// Frame 1 is shown only when the dog is first placed or played from frame 1.
//
// The chapter places the dog afresh in each of its stretches (its own frames
// carried over through the story's globals), so two rules keep one dog heard
// at a time: a dog that shows its frame 1 takes the snoring over (what still
// plays stops, the pair is dropped and registered again, as before any second
// start of a track), and a dog that leaves the picture is no longer heard.
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace book {

class CANE_dorme_508 : public rt::Clip {
public:
    static constexpr int kSnoreLoops = 9999;

    CANE_dorme_508();

private:
    void onCreated() override;
    void frame1();
    void frame169();
    void frame208();
    void leaving(rt::Event&);

    SuspendableTrack snoring_{"SCEN_8_CANERUSSOLOOP", "SCEN_8_CANERUSSOLOOP", kSnoreLoops, kSnoreLoops};
};

}  // namespace book
