#include "interludes/register_interludes.h"

#include "characters/gattone_gattino_camm.h"
#include "interludes/tr01_muretto.h"
#include "interludes/tr02_finestre.h"
#include "interludes/tr03_bosco.h"
#include "interludes/tr03_bosco_bis.h"
#include "runtime/stage.h"

namespace book {

void registerInterludes(rt::ClipFactory& factory) {
    factory.add<TR01_MURETTO_131>("TR01_MURETTO_131");
    factory.add<TR02_FINESTRE_165>("TR02_FINESTRE_165");
    factory.add<TR03_BOSCO_226>("TR03_BOSCO_226");
    factory.add<TR03_BOSCO_BIS_264>("TR03_BOSCO_BIS_264");
    // The walking pair with the parrot on board walks as the pair does.
    factory.add<B_GATTONE_gattino_camm_171>("B_GATTONE_pappagallo_185");
}

}  // namespace book
