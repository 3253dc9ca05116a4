#include "chapters/sc06_suono_irrigatore.h"

#include "runtime/stage.h"

namespace book {

SCENA_6_suono_irrigatore_367::SCENA_6_suono_irrigatore_367() {
    action(1, &SCENA_6_suono_irrigatore_367::frame1);
    action(3, &SCENA_6_suono_irrigatore_367::frame3);
    action(19, &SCENA_6_suono_irrigatore_367::frame19);
    action(351, &SCENA_6_suono_irrigatore_367::frame351);
    action(352, &SCENA_6_suono_irrigatore_367::endFountain);  // "stop_fontana"
    action(371, &SCENA_6_suono_irrigatore_367::endFountain);  // "stop_notification_fontana"
}

void SCENA_6_suono_irrigatore_367::frame1() { fontana_.dropPair(stage()); }

void SCENA_6_suono_irrigatore_367::frame3() {
    stop();
    fontana_.start(stage());
}

void SCENA_6_suono_irrigatore_367::frame19() { stop(); }

void SCENA_6_suono_irrigatore_367::frame351() { playFrom("loop_fontana"); }

// Both end labels drop the pair and empty the channel. Emptying it also stops
// whatever it still plays, so the fountain can never go on sounding without a
// handle to stop it by.
void SCENA_6_suono_irrigatore_367::endFountain() {
    fontana_.dropPair(stage());
    fontana_.stopAndDiscard(stage());
}

}  // namespace book
