#pragma once
// Chapter 4, the river. The big cat cannot get across: it jumps onto the big
// lily pad, which sinks, and comes back dried off. The kitten is the right
// cat: it hops over the pads to the floating log, pushes the dead tree over
// the river from there, and the big cat goes over on it; the chapter leaves
// for the fourth interlude. The scene's forward button belongs to the story
// timeline (shell/story_timeline.cpp).
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter4(rt::ClipFactory& factory);

}  // namespace book
