#pragma once
// Chapter 6, the sprinkler. Its fountain sounds from the chapter's first frame.
// The kitten cannot get past: it bounces off the fountain and the chapter comes
// back to a step. The big cat is the right cat: it turns the sprinkler off, the
// fountain falls silent, and the chapter leaves for the sixth interlude.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter6(rt::ClipFactory& factory);

}  // namespace book
