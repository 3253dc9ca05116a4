// Every scenery prop's frame actions, one table per clip type, in the order of
// the scenes that place them. A prop's labels and stretches are in
// assets/timelines/props.json; the rules that scenes arm on them are in
// props/prop_toggle.h.
#include <memory>

#include "props/scenic_prop.h"
#include "runtime/stage.h"

namespace book {

namespace {

using namespace step;

// --- interlude 1: the street by the wall

constexpr PropStep FINESTRA_case_135[] = {
    stop(1),
    stop(10), sound(10, "TRANS_1_Finestrasiaccende"),
    sound(18, "TRANS_1_Finestrasispegne"), holdAt(18, "standby"),
};
// The lamp with the moth: lit, it loops in "ON_nosound" until tapped again.
constexpr PropStep LAMPIONE_138[] = {
    stop(1),
    soundKept(20, "TRANS_1_Falenalampione", &StoryGlobals::TRANS_1_Falenalampione_sound),
    playFrom(75, "ON_nosound"),
    holdAt(81, "standby"),
};
constexpr PropStep LAMPIONE_no_farfalla_136[] = {
    stop(1), sound(20, "TRANS_1_lampione"), stop(24), playFrom(45, "ON"), holdAt(50, "standby"),
};

// --- interlude 2: the windows

constexpr PropStep TAPPARELLA_140[] = {
    stop(1),
    soundKept(10, "TRANS_2_saracinesca", &StoryGlobals::TRANS_2_saracinesca_sound),
    stop(22),
    stop(25),
};
// Chapter 2's shutter: played and held by the chapter itself.
constexpr PropStep TAPPARELLA_1_144[] = {
    stop(1),
    soundKept(10, "TRANS_2_saracinesca", &StoryGlobals::TRANS_2_saracinesca_sound),
    sound(72, "SCENA_2_Saracinescasimuove"),
    playFrom(140, "loop_tapparella"),
};
constexpr PropStep PAPPAGALLO_184[] = {
    stop(1), playOn(20), sound(20, "TRANS_3_Pappagallo"), holdAt(43, "standby"),
};

// --- interlude 3: the wood

// The leafy tree never returns to "standby": once bare it rests at "stop_foglie".
constexpr PropStep ALBERO3_219[] = {
    stop(1),
    childFromFrame(9, "foglie_1", 2), sound(9, "TRANS_3_fogliedall_albero"),
    stop(43),
    sound(45, "TRANS_3_fogliedall_albero"),
    holdAt(77, "stop_foglie"),
};
// Its falling leaves: gone at rest, one fall when played from frame 2.
constexpr PropStep FOGLIE_220[] = {stop(1), holdAtFrame(40, 1)};
constexpr PropStep ALBERO_scoia_229[] = {
    stop(1),
    sound(11, "TRANS_3_animalettoescedall_albero"),
    stop(29),
    sound(75, "TRANS_3_animalettoentranell_albero"),
    holdAt(85, "standby"),
};
constexpr PropStep ALBERO_topo_235[] = {
    stop(1),
    sound(11, "TRANS_3_animalettoescedall_albero"),
    stop(29),
    sound(44, "TRANS_3_animalettoentranell_albero"),
    holdAt(55, "standby"),
};
constexpr PropStep FUNGO_smalla_239[] = {stop(1), sound(10, "TRANS_4_fungogrosso"), holdAt(29, "standby")};
constexpr PropStep FUNGHETTI1_242[] = {stop(1), sound(10, "TRANS_4_funghetti"), holdAt(34, "standby")};
constexpr PropStep FUNGHETTI2_252[] = {stop(1), sound(10, "TRANS_4_funghetti"), holdAt(34, "standby")};

// --- interlude 4: the meadow

constexpr PropStep CESPUGLIO_coniglio_303[] = {
    stop(1),
    sound(10, "TRANS_4_conigliocespuglio"),
    stop(27),
    sound(38, "TRANS_4_conigliocespuglio"),
    holdAt(54, "standby"),
};
constexpr PropStep CESPUGLIO_grande_317[] = {stop(1), sound(30, "TRANS_5_cespuglio"), holdAtFrame(52, 1)};

// --- interlude 5: the vegetable garden

constexpr PropStep CAROTA_338[] = {
    stop(1), sound(11, "TRANS_5_carotaesce"), stop(31), sound(48, "TRANS_5_carotaentra"), holdAt(58, "standby"),
};
constexpr PropStep LATTUGA_342[] = {
    stop(1), sound(11, "TRANS_5_insalata"), stop(25), sound(44, "TRANS_5_insalata"), holdAt(59, "standby"),
};
constexpr PropStep LATTUGA_lumaca_346[] = {
    stop(1),
    sound(11, "TRANS_5_insalata"), childPlayOn(11, "lumaca"),
    stop(25),
    sound(44, "TRANS_5_insalata"), childPlayOn(44, "lumaca"),
    holdAt(59, "standby"),
};
// Its snail: hidden at rest, out after the first play-on, back in after the second.
constexpr PropStep LUMACA_347[] = {stop(1), stop(20), holdAtFrame(40, 1)};
constexpr PropStep POMODORO_353[] = {stop(1), sound(11, "TRANS_5_pomodori"), holdAt(33, "standby")};
// The falling tomato stays splatted until the scene ends.
constexpr PropStep POMODORO_cade2_358[] = {stop(1), sound(11, "TRANS_5_pomodorosischianta"), stop(36), stop(43)};

// --- interlude 6: the washing line

// A garment flaps with one of three sounds, each equally likely.
constexpr PropStep kGarment[] = {
    stop(1),
    soundOneOf(11, "TRANS_6_pannistesi_3", "TRANS_6_pannistesi", "TRANS_6_pannistesi_2"),
    holdAt(52, "standby"),
};
constexpr PropStep LENZUOLO_Container_401[] = {
    stop(1), sound(11, "TRANS_6_pannistesi_lenzuolo"), holdAt(32, "standby"),
};
constexpr PropStep CALZINO_Container_403[] = {stop(1), sound(11, "TRANS_6_calzecadono"), stop(25)};
constexpr PropStep CALZINO_a_terra_412[] = {stop(1), sound(10, "TRANS_7_librisaltano"), holdAt(27, "standby")};
constexpr PropStep CATINO_408[] = {stop(1), sound(10, "TRANS_6_riccio"), stop(27), holdAt(61, "standby")};

// --- interlude 7: the house

constexpr PropStep DIVANO_446[] = {
    stop(1),
    sound(19, "TRANS_7_Cuscino"), holdAt(36, "standby"),
    sound(49, "TRANS_7_Cuscino"), holdAt(66, "standby"),
};
constexpr PropStep PORTAOMBRELLI_476[] = {
    stop(1),
    holdAt(77, "standby"),
    sound(81, "TRANS_7_ombrello"),
    stop(98),
    sound(114, "TRANS_7_ombrello"),
    holdAt(130, "standby"),
};
constexpr PropStep PIANTA_casa_479[] = {stop(1), sound(18, "TRANS_7_pianta"), holdAt(31, "standby")};
constexpr PropStep PENDOLO_440[] = {stop(1), sound(11, "TRANS_7_lancettependola"), holdAt(64, "standby")};
constexpr PropStep Libri_tavolini_450[] = {
    stop(1), sound(21, "TRANS_7_librisaltano"), holdAt(36, "standby"), holdAt(37, "standby"),
};
constexpr PropStep TAZZA_container_454[] = {stop(1), sound(21, "TRANS_7_tazza"), holdAt(46, "standby")};
constexpr PropStep LIBRI_fila1_466[] = {
    stop(1), sound(9, "TRANS_7_libricadono"), stop(23), sound(33, "TRANS_7_librisistemano"), holdAt(46, "standby"),
};
constexpr PropStep LIBRI_fila2_465[] = {
    stop(1), sound(10, "TRANS_7_libricadono"), stop(24), sound(42, "TRANS_7_librisistemano"), holdAt(53, "standby"),
};
constexpr PropStep LIBRI_fila3_461[] = {
    stop(1), sound(9, "TRANS_7_libricadono"), stop(25), sound(43, "TRANS_7_librisistemano"), holdAt(60, "standby"),
};
constexpr PropStep PILA_LIBRI_467[] = {stop(1), sound(10, "TRANS_7_librisaltano"), holdAt(30, "standby")};
// The goldfish never stops: its swim loop is "standby". Its "ON" (109 to 130, a
// turn in the bowl) swims back into the loop as its dart does.
constexpr PropStep PESCE_474[] = {
    playOn(1),
    playFrom(80, "standby"),
    sound(81, "TRANS_7_pesce"),
    playFrom(108, "standby"),
    playFrom(130, "standby"),
};

// --- the intro

constexpr PropStep FIORE_blu_99[] = {
    stop(1),
    childPlayFrom(11, "fiore", "apri_fiore"), sound(11, "TRANS_4_fioresiapre"),
    stop(25),
    childPlayFrom(44, "fiore", "chiudi_fiore"), sound(44, "TRANS_4_fioresichiude"),
    holdAt(54, "standby"),
};
// The flower's corolla: closed at rest, open after "apri_fiore", closed again
// after "chiudi_fiore".
constexpr PropStep COROLLA_blu_100[] = {stop(1), stop(12), holdAtFrame(24, 1)};

// --- the kitchen

constexpr PropStep FORNO_566[] = {stop(1), sound(11, "TRANS_8_forno"), stop(38), holdAt(40, "standby")};
// The pots bubble with a new sound each time "ON" loops, and hold the last
// one's channel so that "OFF" can stop it.
constexpr PropStep PENTOLA_1_560[] = {
    stop(1), soundHeld(11, "TRANS_8_pentola"), playFrom(43, "ON"), stopHeld(62), holdAt(63, "standby"),
};
constexpr PropStep PENTOLA2_557[] = {
    stop(1), soundHeld(11, "TRANS_8_padella"), playFrom(46, "ON"), stopHeld(49), holdAt(50, "standby"),
};
constexpr PropStep PRESINA_568[] = {stop(1), sound(10, "TRANS_8_presina"), holdAt(50, "standby"), stop(54)};
constexpr PropStep PIATTO_573[] = {
    stop(1), sound(10, "TRANS_8_piatti"), stop(27), sound(33, "TRANS_8_piatti"), holdAt(50, "standby"),
};
constexpr PropStep CASSETTO_575[] = {stop(1), sound(10, "TRANS_8_cassetto"), holdAt(58, "standby"), stop(68)};
constexpr PropStep sedia_571[] = {stop(1), sound(10, "TRANS_8_sedia"), holdAt(25, "standby"), stop(68)};

}  // namespace

void registerProps(rt::ClipFactory& factory) {
    factory.add("FINESTRA_case_135", makeProp<FINESTRA_case_135>);
    factory.add("LAMPIONE_138", makeProp<LAMPIONE_138>);
    factory.add("LAMPIONE_no_farfalla_136", makeProp<LAMPIONE_no_farfalla_136>);
    factory.add("TAPPARELLA_140", makeProp<TAPPARELLA_140>);
    factory.add("TAPPARELLA_1_144", makeProp<TAPPARELLA_1_144>);
    factory.add("PAPPAGALLO_184", makeProp<PAPPAGALLO_184>);
    factory.add("ALBERO3_219", makeProp<ALBERO3_219>);
    factory.add("FOGLIE_220", makeProp<FOGLIE_220>);
    factory.add("ALBERO_scoia_229", makeProp<ALBERO_scoia_229>);
    factory.add("ALBERO_topo_235", makeProp<ALBERO_topo_235>);
    factory.add("FUNGO_smalla_239", makeProp<FUNGO_smalla_239>);
    factory.add("FUNGHETTI1_242", makeProp<FUNGHETTI1_242>);
    factory.add("FUNGHETTI2_252", makeProp<FUNGHETTI2_252>);
    factory.add("CESPUGLIO_coniglio_303", makeProp<CESPUGLIO_coniglio_303>);
    factory.add("CESPUGLIO_grande_317", makeProp<CESPUGLIO_grande_317>);
    // The big bushes' flowers open and close as the intro flower's corolla does.
    factory.add("FIORE_cespuglio_320", makeProp<COROLLA_blu_100>);
    factory.add("CAROTA_338", makeProp<CAROTA_338>);
    factory.add("LATTUGA_342", makeProp<LATTUGA_342>);
    factory.add("LATTUGA_lumaca_346", makeProp<LATTUGA_lumaca_346>);
    factory.add("LUMACA_347", makeProp<LUMACA_347>);
    factory.add("POMODORO_353", makeProp<POMODORO_353>);
    factory.add("POMODORO_cade2_358", makeProp<POMODORO_cade2_358>);
    factory.add("CANOTTA_container_395", makeProp<kGarment>);
    factory.add("MAGLIETTA_Container_393", makeProp<kGarment>);
    factory.add("JEANS_Container_397", makeProp<kGarment>);
    factory.add("LENZUOLO_Container_401", makeProp<LENZUOLO_Container_401>);
    factory.add("CALZINO_Container_403", makeProp<CALZINO_Container_403>);
    factory.add("CALZINO_a_terra_412", makeProp<CALZINO_a_terra_412>);
    factory.add("CATINO_408", makeProp<CATINO_408>);
    factory.add("DIVANO_446", makeProp<DIVANO_446>);
    factory.add("PORTAOMBRELLI_476", makeProp<PORTAOMBRELLI_476>);
    factory.add("PIANTA_casa_479", makeProp<PIANTA_casa_479>);
    factory.add("PENDOLO_440", makeProp<PENDOLO_440>);
    factory.add("Libri_tavolini_450", makeProp<Libri_tavolini_450>);
    factory.add("TAZZA_container_454", makeProp<TAZZA_container_454>);
    factory.add("LIBRI_fila1_466", makeProp<LIBRI_fila1_466>);
    factory.add("LIBRI_fila2_465", makeProp<LIBRI_fila2_465>);
    factory.add("LIBRI_fila3_461", makeProp<LIBRI_fila3_461>);
    factory.add("PILA_LIBRI_467", makeProp<PILA_LIBRI_467>);
    factory.add("PESCE_474", makeProp<PESCE_474>);
    factory.add("FIORE_blu_99", makeProp<FIORE_blu_99>);
    factory.add("COROLLA_blu_100", makeProp<COROLLA_blu_100>);
    factory.add("FORNO_566", makeProp<FORNO_566>);
    factory.add("PENTOLA_1_560", makeProp<PENTOLA_1_560>);
    factory.add("PENTOLA2_557", makeProp<PENTOLA2_557>);
    factory.add("PRESINA_568", makeProp<PRESINA_568>);
    factory.add("PIATTO_573", makeProp<PIATTO_573>);
    factory.add("CASSETTO_575", makeProp<CASSETTO_575>);
    factory.add("sedia_571", makeProp<sedia_571>);
}

}  // namespace book
