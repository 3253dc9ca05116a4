#pragma once
// The scene camera: an invisible clip placed inside a level clip. The animators
// move, scale, rotate and tint it like any other object; every tick it gives its
// holder the inverse of its own placement, so what lies under the camera fills
// the stage, centred on the camera's registration point.
#include "runtime/clip.h"
#include "runtime/events.h"

namespace rt {
class ClipFactory;
}

namespace book {

class CAMERA_49 : public rt::Clip {
public:
    CAMERA_49();

private:
    void frame1();
    void update();
    void reset();
    void onRemoved(rt::Event&);

    rt::ClipId holder_;  // by id: the holder may leave the stage before the camera's notice runs
};

void registerCamera(rt::ClipFactory& factory);

}  // namespace book
