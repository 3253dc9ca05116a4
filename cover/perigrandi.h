#pragma once
// The for-grown-ups sign on the cover, one frame per language, chosen by the platform
// language string. The cover arms the press on it that leads to the parental gate.
#include "runtime/clip.h"

namespace book {

class Perigrandi_53 : public rt::Clip {
public:
    Perigrandi_53();

private:
    void frame1();
};

}  // namespace book
