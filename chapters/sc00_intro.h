#pragma once
// The intro: the cats walk on among flowers until they reach the wall of
// chapter 1. No step and no choice; each flower becomes touchable on the frame
// it enters the picture. The story timeline, not this clip, moves on after 480
// frames and arms the cats' taps.
#include "runtime/clip.h"

namespace rt {
class ClipFactory;
}

namespace book {

class SC00_INTRO_87 final : public rt::Clip {
public:
    SC00_INTRO_87();

private:
    void frame1();
    void frame31();
    void frame50();
    void frame88();
    void frame117();
    void frame131();
    void frame135();
    void frame150();
    void frame178();
    void frame424();

    void armFlower(const char* flower, const char* handler);
};

void registerIntro(rt::ClipFactory& factory);

}  // namespace book
