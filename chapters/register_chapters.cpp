/*
 * Passes one clip factory through the intro's and chapters' register functions in turn, filling it
 * by reference.
 */
#include "chapters/register_chapters.h"

#include "chapters/sc00_intro.h"
#include "chapters/sc01_muretto.h"
#include "chapters/sc02_grondaia.h"
#include "chapters/sc03_albero.h"
#include "chapters/sc04_fiume.h"
#include "chapters/sc05_cancello.h"
#include "chapters/sc06_irrigatore.h"
#include "chapters/sc07_porta.h"
#include "chapters/sc08_cane.h"

namespace book {

void registerChapters(rt::ClipFactory& factory) {
    registerIntro(factory);
    // Adds the level clip SC01_MURETTO_107 and its prop OBJ_MATTONI_108; a new chapter needs its
    // own call here too.
    registerChapter1(factory);
    registerChapter2(factory);
    registerChapter3(factory);
    registerChapter4(factory);
    registerChapter5(factory);
    registerChapter6(factory);
    registerChapter7(factory);
    registerChapter8(factory);
}

}  // namespace book
