#pragma once
// The kitten waiting seated while the other cat tries: idles, watches, and gets
// up in one of two ways (a current frame above 350 reads as "up").
#include "runtime/clip.h"

namespace book {

class S_GATTINO_seduto_5 : public rt::Clip {
public:
    S_GATTINO_seduto_5();

private:
    rt::Clip& eyes() { return at("S_occhi_timer"); }
    rt::Clip& body() { return at("gattino"); }
    bool gettingUp() const;

    void frame1();
    void frame4();
    void frame5();
    void frame23();
    void frame30();
    void frame77();
    void frame110();
    void frame152();
    void frame199();
    void frame205();
    void frame340();
    void frame359();
    void frame443();
    void frame485();

    void S_Timer_S0();
};

}  // namespace book
