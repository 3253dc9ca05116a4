#pragma once
// Chapter 3, the tree. A tall hedge closes the garden; the tree's branch
// reaches over it. The kitten climbs out along the branch first and comes
// back; the big cat cannot reach the branch from the ground until the kitten
// sits out on it and its weight brings the tip down. Then the big cat jumps
// onto it, the branch bends over the hedge and both cats go down into the wood.
//
// A child who leaves the kitten waiting in its step (the branch timer) sees the
// other way out: the big cat leaps at the swaying branch alone and is carried
// over, and the kitten, left on its own, squeezes through a gap under the hedge.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter3(rt::ClipFactory& factory);

}  // namespace book
