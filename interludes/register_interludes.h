#pragma once
// Registers every interlude clip type and the clips only interludes place.
namespace rt {
class ClipFactory;
}

namespace book {

void registerInterludes(rt::ClipFactory& factory);

}  // namespace book
