#pragma once
// The big cat's and the kitten's clip classes.
namespace rt {
class ClipFactory;
}

namespace book {

void registerCats(rt::ClipFactory& factory);

}  // namespace book
