#pragma once
// The kitten getting up, shown inside the seated kitten's first get-up stretch.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_si_alza__7__20 : public rt::Clip {
public:
    S_GATTINO_si_alza__7__20();

private:
    void frame1();
    void frame8();
};

}  // namespace book
