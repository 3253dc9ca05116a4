#pragma once
// The kitten creeping through the dark, twitching its whiskers when tapped.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_camm_loop_81 : public rt::Clip {
public:
    S_GATTINO_camm_loop_81();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame1();
    void frame17();
    void frame25();
    void frame41();
};

}  // namespace book
