#pragma once
// Chapter 7, the door. The big cat cannot get in: its try at the cat flap
// fails and the chapter comes back to a step. The kitten is the right cat: it
// slips through the flap and opens the door from inside. Then the big cat's
// turn is started by a press on the big cat itself or on the door, and the
// chapter leaves for the seventh interlude.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter7(rt::ClipFactory& factory);

}  // namespace book
