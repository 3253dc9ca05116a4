#pragma once
// The cats' art-only children (bodies, faces, eye-less figures): clips whose
// stretches are played by label from their cat and that must come to rest, or
// go back to their cycle, at the end of each stretch instead of running on into
// the next one. Each type's table lists the last frame of every stretch and
// what happens there; the frames match the type's timeline.
//
// The bodies' art spans carry the cat's whole figure, pose by pose; faces and
// eyes draw nothing (the figure has them). A cat draws a pose of its own only
// in the stretches that play nothing on its body, and its timeline hides the
// body there, so one figure shows at a time.
#include <span>

#include "runtime/clip.h"

namespace rt {
class ClipFactory;
}

namespace book {

struct PoseEnd {
    enum class Then { stop, holdAt, playFrom };
    int frame;
    Then then;
    int to = 1;  // the frame held or played for holdAt and playFrom
};

class PoseClip : public rt::Clip {
public:
    explicit PoseClip(std::span<const PoseEnd> ends);

private:
    void stretchEnd();
    std::span<const PoseEnd> ends_;
};

void registerArtPoses(rt::ClipFactory& factory);

}  // namespace book
