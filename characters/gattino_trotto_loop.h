#pragma once
// The kitten trotting, with a jump when tapped (the scene accepts taps below
// frame 30, so a tap inside the jump's first frames starts it again).
#include "runtime/clip.h"

namespace book {

class S_GATTINO_trotto_loop_77 : public rt::Clip {
public:
    S_GATTINO_trotto_loop_77();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame21();
    void frame26();
    void frame46();
};

}  // namespace book
