#pragma once
// The more-apps button's lettering, one frame per language, chosen by the device language code.
#include "runtime/clip.h"

namespace book {

class more_apps_button_54 : public rt::Clip {
public:
    more_apps_button_54();

private:
    void frame1();
};

}  // namespace book
