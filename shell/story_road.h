#pragma once
// The story's road: the moves of the story timeline that each scene's owner
// makes to go on with the story (a chapter to its interlude, an interlude to the
// next chapter, the kitchen to an ending, an ending back to the cover, the
// cover to a web page and back). Every other move leaves the road: the home
// button's return to the cover, chapter 4's shortcut to chapter 5, an author's
// jump anywhere else.
#include <string_view>

namespace book {

bool alongTheRoad(std::string_view from, std::string_view to);

}  // namespace book
