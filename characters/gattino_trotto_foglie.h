#pragma once
// The kitten trotting, and trotting through leaves, each loop with a jump when
// tapped.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_trotto_foglie_324 : public rt::Clip {
public:
    S_GATTINO_trotto_foglie_324();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame21();
    void frame26();
    void frame46();
    void frame77();
    void frame82();
    void frame102();
};

}  // namespace book
