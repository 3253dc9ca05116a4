/*
 * Ties interlude type names to the makers of their clips. Most entries instantiate makeInterlude
 * with a function that returns a step table, so the clips share one class and differ only in their
 * rows.
 */
#include "interludes/register_interludes.h"

#include "characters/gattone_gattino_camm.h"
#include "interludes/tr01_muretto.h"
#include "interludes/tr02_finestre.h"
#include "interludes/tr03_bosco.h"
#include "interludes/tr04_prato.h"
#include "interludes/tr05_orto.h"
#include "interludes/tr06_panni.h"
#include "interludes/tr07_casa.h"
#include "interludes/tr08_casabuia.h"
#include "runtime/stage.h"

namespace book {

// A new table-driven interlude needs its header included above and one line here. The steps
// function is a template argument, so it is fixed at compile time and called whenever a clip is
// made.
void registerInterludes(rt::ClipFactory& factory) {
    factory.add("TR01_MURETTO_131", makeInterlude<TR01_MURETTO_131_steps>);
    factory.add("TR02_FINESTRE_165", makeInterlude<TR02_FINESTRE_165_steps>);
    factory.add("TR03_BOSCO_226", makeInterlude<TR03_BOSCO_226_steps>);
    factory.add("TR03_BOSCO_BIS_264", makeInterlude<TR03_BOSCO_BIS_264_steps>);
    factory.add("TR04_PRATO_302", makeInterlude<TR04_PRATO_302_steps>);
    factory.add("TR05_ORTO_365", makeInterlude<TR05_ORTO_365_steps>);
    factory.add("TR06_PANNI_391", makeInterlude<TR06_PANNI_391_steps>);
    factory.add("TR07_CASA_439", makeInterlude<TR07_CASA_439_steps>);
    factory.add("TR08_CASABUIA_550", makeInterlude<TR08_CASABUIA_550_steps>);
    // The walking pair with the parrot on board walks as the pair does.
    factory.add<B_GATTONE_gattino_camm_171>("B_GATTONE_pappagallo_185");
}

}  // namespace book
