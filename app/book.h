#pragma once
// The book this executable ships: which C++ classes its clip types have, and
// which clip type is the story timeline.
#include <string_view>

#include "runtime/stage.h"

namespace app {

// Registers the book's clip classes. Types left out run as plain timelines.
void registerBook(rt::ClipFactory& factory);

// The clip type of the story timeline in the assets.
std::string_view storyTimelineType();

}  // namespace app
