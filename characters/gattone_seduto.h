#pragma once
// The big cat waiting seated while the other cat tries: idles on the ground and
// on the wall, looks, and gets up (a current frame above 350 reads as "up").
#include "runtime/clip.h"

namespace book {

class B_GATTONE_seduto_55 : public rt::Clip {
public:
    B_GATTONE_seduto_55();

private:
    rt::Clip& eyes() { return at("B_occhi_timer"); }
    rt::Clip& body() { return at("corpo"); }
    bool gettingUp() const;

    void frame1();
    void frame3();
    void frame5();
    void frame6();
    void frame10();
    void frame11();
    void frame20();
    void frame63();
    void frame100();
    void frame139();
    void frame160();
    void frame199();
    void frame220();
    void frame269();
    void frame278();
    void frame321();
    void frame330();
    void frame360();
    void frame508();

    void B_Timer_S0();
    void B_Timer_muretto_S10();
};

}  // namespace book
