#pragma once
// The big cat trotting, with a jump when tapped (the scene accepts taps below
// frame 30, so a tap at 28 or 29 starts the jump again).
#include "runtime/clip.h"

namespace book {

class B_GATTONE_trotto_loop_79 : public rt::Clip {
public:
    B_GATTONE_trotto_loop_79();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame27();
    void frame35();
    void frame61();
};

}  // namespace book
