#pragma once
#include "runtime/clip.h"

namespace book {

// The same two buttons at the corrected places, for the frames where the cover
// shows them without taking presses.
class content_btn_credits_fissi_noclick_76 : public rt::Clip {
public:
    content_btn_credits_fissi_noclick_76();

private:
    void frame1();
};

}  // namespace book
