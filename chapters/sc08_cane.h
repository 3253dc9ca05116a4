#pragma once
// Chapter 8, the dog. Inside the house a dog lies asleep and snoring in the
// cats' way. The big cat cannot creep past: the dog wakes and the try fails.
// The kitten tiptoes past; the big cat follows, the child may tap the cats,
// who answer in a whisper, and the chapter leaves for the dark house.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapter8(rt::ClipFactory& factory);

}  // namespace book
