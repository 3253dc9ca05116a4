#pragma once
// The kitten trotting past the washing, jumping over the socks when tapped.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_trotto_calzini_421 : public rt::Clip {
public:
    S_GATTINO_trotto_calzini_421();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame21();
    void frame30();
    void frame50();
};

}  // namespace book
