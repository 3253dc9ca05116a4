#pragma once
// The kitten seen from the front, riding on the big cat; meows when tapped.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_frontale_172 : public rt::Clip {
public:
    S_GATTINO_frontale_172();

private:
    void frame1();
    void frame7();
    void frame24();
};

}  // namespace book
