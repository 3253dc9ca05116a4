/*
 * Holds the title at its language's frame. The lookup is static and starts from the stage's root,
 * so it needs no title instance; a root that is absent or not the story gives English.
 */
#include "cover/titolo.h"

#include "cover/localised_art.h"
#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

Titolo_4::Titolo_4() { action(1, &Titolo_4::frame1); }

std::string_view Titolo_4::firstLook(rt::Stage& stage) {
    const STORIA* story = stage.hasRoot() ? dynamic_cast<const STORIA*>(&stage.root()) : nullptr;
    return labelForDeviceLanguage(story ? story->globals().linguaDispositivo : std::string_view());
}

void Titolo_4::frame1() { holdAt(firstLook(stage())); }

}  // namespace book
