#include "chapters/sc01_muretto.h"
#include "chapters/step.h"

namespace book {

// Chapters join this list as their level clips are written.
const ChapterTable* chapterTable(std::string_view scene) {
    for (const ChapterTable* t : {&SC01_MURETTO_107::table()})
        if (t->scene == scene) return t;
    return nullptr;
}

}  // namespace book
