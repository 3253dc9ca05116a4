/*
 * Holds the sign at the label for the device's system language when frame 1 runs.
 */
#include "cover/perigrandi.h"

#include "cover/localised_art.h"
#include "runtime/stage.h"

namespace book {

Perigrandi_53::Perigrandi_53() { action(1, &Perigrandi_53::frame1); }

void Perigrandi_53::frame1() { holdAt(labelForPlatformLanguage(stage().device().systemLanguage)); }

}  // namespace book
