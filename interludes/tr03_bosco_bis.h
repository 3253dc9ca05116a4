#pragma once
// Interlude 3, the wood, second path: the cats trot among trees and mushrooms
// until they meet chapter 4's river. The story timeline arms the taps on the cats,
// the trees and the mushrooms; this clip only brings the cats to the obstacle.
#include "runtime/clip.h"

namespace book {

class TR03_BOSCO_BIS_264 : public rt::Clip {
public:
    TR03_BOSCO_BIS_264();

private:
    void frame621();
};

}  // namespace book
