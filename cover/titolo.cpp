#include "cover/titolo.h"

#include "cover/localised_art.h"
#include "shell/story_timeline.h"

namespace book {

Titolo_4::Titolo_4() { action(1, &Titolo_4::frame1); }

void Titolo_4::frame1() {
    STORIA* story = storyOf(*this);
    holdAt(labelForDeviceLanguage(story ? story->globals().linguaDispositivo : std::string_view()));
}

}  // namespace book
