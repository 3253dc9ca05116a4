#pragma once
// The four endings: both cats meow, the ending's music and scene sound start as
// tracks, the kitten reacts near the end, and the last frame returns to the cover.
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class Finale : public rt::Clip {
protected:
    Finale(int row);

private:
    void frame1();
    void frame2();
    void musicFrame();
    void frame466();
    void lastFrame();

    SuspendableTrack music_;
    SuspendableTrack scene_;
};

template <int Row>
class FinaleOf final : public Finale {
public:
    FinaleOf() : Finale(Row) {}
};

using FINALE_salsiccia_584 = FinaleOf<0>;
using FINALE_dolce_602 = FinaleOf<1>;
using FINALE_pollo_611 = FinaleOf<2>;
using FINALE_pesce_618 = FinaleOf<3>;

void registerEndings(rt::ClipFactory& factory);

}  // namespace book
