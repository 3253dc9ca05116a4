#pragma once
// The kitten taking fright: plays once when shown and stops.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_spaventato_202 : public rt::Clip {
public:
    S_GATTINO_spaventato_202();

private:
    rt::Clip& body() { return at("corpo_small"); }

    void frame1();
    void frame10();
    void frame35();
};

}  // namespace book
