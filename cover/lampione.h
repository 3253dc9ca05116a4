#pragma once
// The cover's lamp post: dark at its standby frame; once lit it loops with its
// moth, and going out stops the moth's sound.
#include "runtime/clip.h"
#include "runtime/sound.h"

namespace book {

class LAMPIONE_Copertina_42 : public rt::Clip {
public:
    LAMPIONE_Copertina_42();

    rt::ChannelId falenaChannel() const { return TRANS_1_falena_myChannel; }

private:
    void frame1();
    void frame20();
    void frame75();
    void frame80();
    void frame81();

    rt::ChannelId TRANS_1_falena_myChannel = rt::kNoChannel;  // the moth's latest one-shot
};

}  // namespace book
