#pragma once
// The seated big cat's body: its stretches run parallel to the seated clip's
// and each starts the matching face stretch on `muso`.
#include "runtime/clip.h"

namespace book {

class B_corpoT_seduto_29 : public rt::Clip {
public:
    B_corpoT_seduto_29();

private:
    rt::Clip& face() { return at("muso"); }

    void frame1();
    void frame20();
    void frame62();
    void frame100();
    void frame139();
    void frame160();
    void frame199();
    void frame220();
    void frame259();
};

}  // namespace book
