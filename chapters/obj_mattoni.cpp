/*
 * Ties one sound to frame 91 of the clip as it is constructed.
 */
#include "chapters/obj_mattoni.h"

#include "runtime/stage.h"

namespace book {

OBJ_MATTONI_108::OBJ_MATTONI_108() { action(91, &OBJ_MATTONI_108::frame91); }

void OBJ_MATTONI_108::frame91() { stage().sound().play("SCENA_1_mattonisaltello"); }

}  // namespace book
