#include "chapters/register_chapters.h"

#include "chapters/sc00_intro.h"
#include "chapters/sc01_muretto.h"
#include "chapters/sc08_cane.h"

namespace book {

void registerChapters(rt::ClipFactory& factory) {
    registerIntro(factory);
    registerChapter1(factory);
    registerChapter8(factory);
}

}  // namespace book
