#pragma once
// Interlude 2, the windows: the big cat walks with the kitten riding along past
// a house whose shutters go up and down; a parrot joins them; they jump onto
// chapter 3's tree. Every tap here is a touch begin, armed on the instances
// present at its frame.
#include "runtime/clip.h"

namespace book {

class TR02_FINESTRE_165 : public rt::Clip {
public:
    TR02_FINESTRE_165();

private:
    void frame1();
    void frame142();
    void frame213();
    void frame327();
    void frame443();
    void frame491();
    void frame494();
    void frame515();
    void frame518();

    void tapObject49(rt::Event&);  // also tapObject1149
    void squashGattone(rt::Event&);  // tapObject4999 and the four after it
};

}  // namespace book
