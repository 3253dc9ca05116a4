#pragma once
// The big cat getting up, shown inside the seated cat's get-up stretch.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_si_alza_57 : public rt::Clip {
public:
    B_GATTONE_si_alza_57();

private:
    void frame1();
    void frame7();
};

}  // namespace book
