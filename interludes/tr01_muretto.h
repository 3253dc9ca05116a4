#pragma once
// Interlude 1, the street by the wall: the cats trot past a row of houses whose
// windows light up and street lamps that switch on, until they meet chapter 2's
// obstacle.
#include "runtime/clip.h"

namespace book {

class TR01_MURETTO_131 : public rt::Clip {
public:
    TR01_MURETTO_131();

private:
    void frame1();
    void frame422();
};

}  // namespace book
