#pragma once
// The kitchen: the story's last page. The cats creep in and wait by the fridge;
// the child may touch the pots, the plates, the furniture and the cats, and a
// press on the fridge plays the next ending of the rotation.
namespace rt {
class ClipFactory;
}

namespace book {

void registerKitchen(rt::ClipFactory& factory);

}  // namespace book
