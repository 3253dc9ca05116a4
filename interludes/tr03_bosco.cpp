#include "interludes/tr03_bosco.h"

namespace book {

TR03_BOSCO_226::TR03_BOSCO_226() { action(624, &TR03_BOSCO_226::frame624); }

void TR03_BOSCO_226::frame624() {
    at("B_GATTONE").playFrom("B_ostacolo");
    at("S_GATTINO").playFrom("S_ostacolo");
}

}  // namespace book
