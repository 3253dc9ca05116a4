#pragma once
// Stand-in level clips for the chapters whose own clips are still to come: each
// plays its placeholder timeline for a while, then leaves exactly as a chapter
// does.
#include "runtime/clip.h"
#include "shell/chapter_registry.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class PlaceholderLevel : public rt::Clip {
public:
    static constexpr int kExitFrame = 100;

protected:
    explicit PlaceholderLevel(const ChapterEntry& chapter);

private:
    void exitFrame();
    void leaveFrame();
    void lastFrame();

    const ChapterEntry& chapter_;
    SuspendableTrack music_;
};

template <int N>
class PlaceholderChapter final : public PlaceholderLevel {
public:
    PlaceholderChapter();
};

// Registers a stand-in for every chapter of the registry whose own clip the
// factory does not have yet: register the real ones first.
void registerPlaceholderLevels(rt::ClipFactory& factory);

}  // namespace book
