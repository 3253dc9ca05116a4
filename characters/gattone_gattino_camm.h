#pragma once
// The big cat walking with the kitten riding along: its figure, a tap area over
// it, and the kitten figure are the scene's tap targets.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_gattino_camm_171 : public rt::Clip {
public:
    B_GATTONE_gattino_camm_171();

private:
    void frame1();
    void frame29();
};

}  // namespace book
