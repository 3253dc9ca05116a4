#pragma once
// Chapter 5, the gate. The kitten cannot get through: it rattles the gate,
// jumps at the latch and climbs the loose plank, which wobbles it off. The big
// cat is the right cat: it reaches the latch and the gate swings open; then
// the kitten, in a step of its own, goes on, and the chapter leaves for the
// fifth interlude.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter5(rt::ClipFactory& factory);

}  // namespace book
