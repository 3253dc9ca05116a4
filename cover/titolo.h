#pragma once
// The book's title, one drawn frame per language, chosen by the device language code.
#include "runtime/clip.h"

namespace book {

class Titolo_4 : public rt::Clip {
public:
    Titolo_4();

private:
    void frame1();
};

}  // namespace book
