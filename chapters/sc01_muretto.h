#pragma once
// Chapter 1, the wall. The kitten cannot get over: each of its jumps fails
// and brings the chapter back to a step. The big cat is the right cat twice:
// its first try puts it on the wall, its second pushes the loose bricks down,
// and the chapter leaves for the first interlude.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter1(rt::ClipFactory& factory);

}  // namespace book
