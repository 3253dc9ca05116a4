#pragma once
// The book's title, one drawn frame per language, chosen by the device language code.
#include <string_view>

#include "runtime/clip.h"

namespace book {

class Titolo_4 : public rt::Clip {
public:
    Titolo_4();

    // The language frame's label, known before the title comes on stage.
    static std::string_view firstLook(rt::Stage& stage);

private:
    void frame1();
};

}  // namespace book
