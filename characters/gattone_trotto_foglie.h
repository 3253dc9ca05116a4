#pragma once
// The big cat trotting, and trotting through leaves, each loop with a jump
// when tapped.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_trotto_foglie_326 : public rt::Clip {
public:
    B_GATTONE_trotto_foglie_326();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame27();
    void frame34();
    void frame54();
    void frame91();
    void frame98();
    void frame118();
};

}  // namespace book
