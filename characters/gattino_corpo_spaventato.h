#pragma once
// The frightened kitten's body, which starts its face's fright.
#include "runtime/clip.h"

namespace book {

class S_corpoT_spaventato_203 : public rt::Clip {
public:
    S_corpoT_spaventato_203();

private:
    void frame1();
    void frame36();
};

}  // namespace book
