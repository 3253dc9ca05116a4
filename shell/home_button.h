#pragma once
// The home button of the chapters and the kitchen: a first tap changes its
// look, a second tap within that stretch flies the chapter's camera up while
// the story timeline runs the chapter's exit sequence, then returns to the cover.
#include "runtime/clip.h"

namespace rt {
class ClipFactory;
}

namespace book {

class bottone_home_127 : public rt::Clip {
public:
    bottone_home_127();

    int flag_click = 0;

private:
    void frame1();
    void frame10();
    void frame59();
    void frame80();
    void click_home(rt::Event&);
};

void registerHomeButton(rt::ClipFactory& factory);

}  // namespace book
