#pragma once
// The kitten waiting on its feet: taps, swipes, the obstacle, and the idles its
// eye clip times.
#include "runtime/clip.h"

namespace book {

class S_GATTINO_alzato_66 : public rt::Clip {
public:
    S_GATTINO_alzato_66();

private:
    rt::Clip& eyes() { return at("S_occhi_timer"); }
    rt::Clip& body() { return at("corpo_s"); }

    void frame1();
    void frame3();
    void frame6();
    void frame7();
    void frame11();
    void frame16();
    void frame25();
    void frame40();
    void frame60();
    void frame70();
    void frame89();
    void frame100();
    void frame143();
    void frame160();
    void frame199();
    void frame210();
    void frame219();
    void frame238();
    void frame298();
    void frame329();
    void frame349();

    void S_Timer_S1();
};

}  // namespace book
