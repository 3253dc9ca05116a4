/*
 * Tells the factory which class to build for each cat clip, by name. Each call pairs a string with
 * a type, and the compiler does not check that the two agree, so a misspelt name would only show
 * when a clip is asked for. The art-only children follow at the end through their own function.
 */
#include "characters/cats.h"

#include "characters/art_poses.h"
#include "characters/gattone_alzato.h"
#include "characters/gattone_seduto.h"
#include "characters/gattone_corpo_seduto.h"
#include "characters/gattone_si_alza.h"
#include "characters/gattone_trotto_loop.h"
#include "characters/gattone_trotto_foglie.h"
#include "characters/gattone_trotto_calzini.h"
#include "characters/gattone_camm_quatta.h"
#include "characters/gattone_gattino_camm.h"
#include "characters/gattino_alzato.h"
#include "characters/gattino_seduto.h"
#include "characters/gattino_corpo_seduto.h"
#include "characters/gattino_si_alza.h"
#include "characters/gattino_trotto_loop.h"
#include "characters/gattino_trotto_foglie.h"
#include "characters/gattino_trotto_calzini.h"
#include "characters/gattino_camm_loop.h"
#include "characters/gattino_frontale.h"
#include "characters/gattino_spaventato.h"
#include "characters/gattino_corpo_spaventato.h"
#include "runtime/stage.h"

namespace book {

// A new cat class needs its header included above and a line here; the string repeats the class
// name exactly, double underscores included.
void registerCats(rt::ClipFactory& factory) {
    factory.add<B_GATTONE_alzato_67>("B_GATTONE_alzato_67");
    factory.add<B_GATTONE_seduto_55>("B_GATTONE_seduto_55");
    factory.add<B_corpoT_seduto_29>("B_corpoT_seduto_29");
    factory.add<B_GATTONE_si_alza_57>("B_GATTONE_si_alza_57");
    factory.add<B_GATTONE_trotto_loop_79>("B_GATTONE_trotto_loop_79");
    factory.add<B_GATTONE_trotto_foglie_326>("B_GATTONE_trotto_foglie_326");
    factory.add<B_GATTONE_trotto_calzini_415>("B_GATTONE_trotto_calzini_415");
    factory.add<B_GATTONE_camm_quatta_552>("B_GATTONE_camm_quatta_552");
    factory.add<B_GATTONE_gattino_camm_171>("B_GATTONE_gattino_camm_171");
    factory.add<S_GATTINO_alzato_66>("S_GATTINO_alzato_66");
    factory.add<S_GATTINO_seduto_5>("S_GATTINO_seduto_5");
    // A class of its own and not a pose table, because this body also starts stretches on its
    // child clip, which a PoseEnd row cannot express.
    factory.add<S_corpoT_seduto_6>("S_corpoT_seduto_6");
    factory.add<S_GATTINO_si_alza__7__20>("S_GATTINO_si_alza__7__20");
    factory.add<S_GATTINO_trotto_loop_77>("S_GATTINO_trotto_loop_77");
    factory.add<S_GATTINO_trotto_foglie_324>("S_GATTINO_trotto_foglie_324");
    factory.add<S_GATTINO_trotto_calzini_421>("S_GATTINO_trotto_calzini_421");
    factory.add<S_GATTINO_camm_loop_81>("S_GATTINO_camm_loop_81");
    factory.add<S_GATTINO_frontale_172>("S_GATTINO_frontale_172");
    factory.add<S_GATTINO_spaventato_202>("S_GATTINO_spaventato_202");
    factory.add<S_corpoT_spaventato_203>("S_corpoT_spaventato_203");
    // These names share the one class PoseClip and differ only in their table, so they are added
    // with a maker function instead of a type.
    registerArtPoses(factory);
}

}  // namespace book
