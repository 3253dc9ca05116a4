#pragma once
// The big cat trotting past the washing, jumping over the socks when tapped.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_trotto_calzini_415 : public rt::Clip {
public:
    B_GATTONE_trotto_calzini_415();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame27();
    void frame35();
    void frame61();
};

}  // namespace book
