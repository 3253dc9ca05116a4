#pragma once
// The seated kitten's body: each of its stretches starts the matching head
// stretch on `corpo`.
#include "runtime/clip.h"

namespace book {

class S_corpoT_seduto_6 : public rt::Clip {
public:
    S_corpoT_seduto_6();

private:
    rt::Clip& head() { return at("corpo"); }

    void frame1();
    void frame20();
    void frame65();
    void frame100();
    void frame140();
    void frame200();
};

}  // namespace book
