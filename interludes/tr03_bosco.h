#pragma once
// Interlude 3, the wood, first path: the cats trot among trees and mushrooms
// until they meet chapter 4's river. The story timeline arms the taps on the cats,
// the trees and the mushrooms; this clip only brings the cats to the obstacle.
#include "runtime/clip.h"

namespace book {

class TR03_BOSCO_226 : public rt::Clip {
public:
    TR03_BOSCO_226();

private:
    void frame624();
};

}  // namespace book
