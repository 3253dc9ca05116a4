#pragma once
// Chapter 1, the wall. The kitten cannot get over: each of its jumps fails
// and brings the chapter back to a step. The big cat is the right cat twice:
// its first try puts it on the wall, its second pushes the loose bricks down,
// and the chapter leaves for the first interlude.
#include "chapters/step.h"
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class SC01_MURETTO_107 final : public rt::Clip {
public:
    SC01_MURETTO_107();

    static const ChapterTable& table();

private:
    // Tap guards, one per step.
    TapGuard flag1;     // 1S1
    TapGuard flag;      // 2S1
    TapGuard flag_511;  // 5S1
    TapGuard flag1_6;   // 6S1
    // The tries' tracks and the first interlude's music.
    SuspendableTrack SCENA_1_saltoetentativo{"SCENA_1_saltoetentativo", "SCENA_1_saltoetentativo"};
    SuspendableTrack SCENA_1_Bigchesaltasulmuro{"SCENA_1_Bigchesaltasulmuro", "SCENA_1_Bigchesaltasulmuro"};
    // The kitten's second try reuses the first try's sound.
    SuspendableTrack SCENA_1_saltoetentativo2{"SCENA_1_saltoetentativo2", "SCENA_1_saltoetentativo"};
    SuspendableTrack SCENA_1_bigchespingemattoniemattonichecadono{
        "SCENA_1_bigchespingemattoniemattonichecadono", "SCENA_1_bigchespingemattoniemattonichecadono"};
    SuspendableTrack Musica_TRANS_1{"Musica_TRANS_1", "Musica_TRANS_1"};

    // Frame actions, in frame order.
    void frame1();
    void holdKitten();  // 9, 27, 79, 110
    void holdBigCat();  // 43
    void frame105();
    void frame123();
    void frame171();
    void frame186();
    void frame243();
    void frame250();
    void frame264();
    void frame281();
    void frame323();
    void frame356();
    void frame403();
    void frame416();
    void frame426();
    void frame447();
    void frame460();
    void frame466();
    void frame532();
    void frame538();
    void frame566();
    void frame578();
    void frame716();
    void frame717();
    void frame773();
    void frame789();
};

void registerChapter1(rt::ClipFactory& factory);

}  // namespace book
