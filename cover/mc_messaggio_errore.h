#pragma once
// The offline message shown when a web page cannot be loaded: it fades in over
// its first frames, then holds at its language, Italian or English.
#include "runtime/clip.h"

namespace book {

class mc_messaggio_errore_85 : public rt::Clip {
public:
    mc_messaggio_errore_85();

private:
    void frame1();
    void frame11();
};

}  // namespace book
