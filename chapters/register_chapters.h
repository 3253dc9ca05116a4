#pragma once
// The clip classes of the intro and the chapters written so far.
namespace rt {
class ClipFactory;
}

namespace book {

void registerChapters(rt::ClipFactory& factory);

}  // namespace book
