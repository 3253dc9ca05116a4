#pragma once
// Stand-in level clips for the chapters whose own clips are still to come: each
// plays its placeholder timeline for a while, then leaves exactly as a chapter
// does. The kitchen's stand-in goes straight to the first ending.
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class PlaceholderLevel : public rt::Clip {
public:
    static constexpr int kExitFrame = 100;

protected:
    PlaceholderLevel(int chapter);

private:
    void exitFrame();
    void leaveFrame();
    void lastFrame();

    int chapter_;
    SuspendableTrack music_;
};

template <int N>
class PlaceholderChapter final : public PlaceholderLevel {
public:
    PlaceholderChapter() : PlaceholderLevel(N) {}
};

class PlaceholderKitchen final : public rt::Clip {
public:
    PlaceholderKitchen();

private:
    void leave();
};

void registerPlaceholderLevels(rt::ClipFactory& factory);

}  // namespace book
