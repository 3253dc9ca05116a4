/*
 * Waits on frame 1; once played on, it meows at frame 7 and is held at frame 1 again from frame
 * 24, one meow per run.
 */
#include "characters/gattino_frontale.h"

#include "runtime/stage.h"

namespace book {

S_GATTINO_frontale_172::S_GATTINO_frontale_172() {
    action(1, &S_GATTINO_frontale_172::frame1);
    action(7, &S_GATTINO_frontale_172::frame7);
    action(24, &S_GATTINO_frontale_172::frame24);
}

void S_GATTINO_frontale_172::frame1() { stop(); }

void S_GATTINO_frontale_172::frame7() { stage().sound().play("GATTINOMIAGOLIO2"); }

void S_GATTINO_frontale_172::frame24() { holdAt(1); }

}  // namespace book
