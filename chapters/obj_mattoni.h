#pragma once
// Chapter 1's loose bricks, placed over the stretch in which the big cat
// pushes them off the wall: their fall's sound comes on their frame 91.
#include "runtime/clip.h"

namespace book {

class OBJ_MATTONI_108 final : public rt::Clip {
public:
    OBJ_MATTONI_108();

private:
    void frame91();
};

}  // namespace book
