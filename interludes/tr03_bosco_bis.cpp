/*
 * Sends both cats to their obstacle labels through one action registered on frame 621.
 */
#include "interludes/tr03_bosco_bis.h"

namespace book {

TR03_BOSCO_BIS_264::TR03_BOSCO_BIS_264() { action(621, &TR03_BOSCO_BIS_264::frame621); }

void TR03_BOSCO_BIS_264::frame621() {
    at("B_GATTONE").playFrom("B_ostacolo");
    at("S_GATTINO").playFrom("S_ostacolo");
}

}  // namespace book
