#include "app/book.h"

namespace app {

void registerBook(rt::ClipFactory& factory) {
    // The story's clip classes register here, one line each, as they are
    // written (factory.add<Storia>("STORIA"), ...). Until then every clip
    // type is a plain timeline.
    (void)factory;
}

std::string_view storyTimelineType() { return "STORIA"; }

}  // namespace app
