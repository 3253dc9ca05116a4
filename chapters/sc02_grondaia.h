#pragma once
// Chapter 2, the gutter. The big cat starts and fails: it pushes at the wall
// by the gutter's pipe and comes back. The kitten is the right cat: it climbs
// the pipe, the gutter swings loose and tips down into a ramp, and the kitten
// tumbles off it onto the big cat's back. The noise brings the houses'
// shutters up, the big cat sits, and a last action step carries both cats up
// the ramp and away into the second interlude.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter2(rt::ClipFactory& factory);

}  // namespace book
