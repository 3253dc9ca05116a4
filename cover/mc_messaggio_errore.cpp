/*
 * Lets the message play on to frame 11, which then holds it at the label for the device's system
 * language.
 */
#include "cover/mc_messaggio_errore.h"

#include "cover/localised_art.h"
#include "runtime/stage.h"

namespace book {

mc_messaggio_errore_85::mc_messaggio_errore_85() {
    action(1, &mc_messaggio_errore_85::frame1);
    action(11, &mc_messaggio_errore_85::frame11);
}

void mc_messaggio_errore_85::frame1() { play(); }

void mc_messaggio_errore_85::frame11() { holdAt(labelForOfflineMessage(stage().device().systemLanguage)); }

}  // namespace book
