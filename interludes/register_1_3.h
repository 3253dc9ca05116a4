#pragma once
// The clip types of interludes 1 to 3 and the walking pair's second look.
namespace rt {
class ClipFactory;
}

namespace book {

void registerInterludes1To3(rt::ClipFactory& factory);

}  // namespace book
