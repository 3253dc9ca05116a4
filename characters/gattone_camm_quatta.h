#pragma once
// The big cat creeping through the dark, twitching its whiskers when tapped.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_camm_quatta_552 : public rt::Clip {
public:
    B_GATTONE_camm_quatta_552();

private:
    rt::Clip& body() { return at("corpo"); }

    void frame53();
    void frame55();
    void frame81();
};

}  // namespace book
