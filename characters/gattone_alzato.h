#pragma once
// The big cat waiting on its feet: taps, swipes and the obstacle meow, and the
// idles its eye clip times, on the ground and on the wall.
#include "runtime/clip.h"

namespace book {

class B_GATTONE_alzato_67 : public rt::Clip {
public:
    B_GATTONE_alzato_67();

private:
    rt::Clip& eyes() { return at("B_occhi_timer"); }
    rt::Clip& body() { return at("corpo"); }

    void frame1();
    void frame5();
    void frame6();
    void frame10();
    void frame11();
    void frame13();
    void frame15();
    void frame38();
    void frame40();
    void frame61();
    void frame70();
    void frame91();
    void frame100();
    void frame144();
    void frame160();
    void frame201();
    void frame206();
    void frame216();
    void frame238();
    void frame292();
    void frame327();
    void frame347();
    void frame368();
    void frame391();
    void frame430();
    void frame450();
    void frame494();

    void B_Timer_S1();
    void B_Timer_muretto_S1();
};

}  // namespace book
