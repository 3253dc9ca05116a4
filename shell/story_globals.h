#pragma once
// The variables every clip of the book shares on the story timeline, under the
// names the clips use for them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sound.h"

namespace book {

struct StoryGlobals {
    // Device profile and web addresses, filled once by start-up.
    std::string linguaDispositivo;
    double stagefullScreenWidth = 1024;  // stage units
    double stagefullScreenHeight = 768;
    std::string link_credits;
    std::string link_moreapps;
    std::string link_exit;

    // Exit settings: start-up's defaults until a chapter's entry hook sets its own.
    std::string label_scena = "uscita_livello";
    double height_uscita = 1700;  // stage units the camera rises on the way out
    double time_uscita = 1;       // seconds

    // Frames the cats continue from in the next interlude; none before the first
    // chapter exit.
    std::optional<int> GATTONE_frame;
    std::optional<int> GATTINO_frame;

    // Menu button positions after side-space correction; none until they first appear.
    std::optional<double> credits_x_original;
    std::optional<double> more_apps_x_original;

    // Where chapter 8's sleeping dog and its head continue.
    std::optional<int> cane_frame;
    std::optional<int> cane_testa_frame;

    // One-shot sounds a few clips keep hold of; nothing reads them back.
    rt::ChannelId TRANS_1_Falenalampione_sound = rt::kNoChannel;
    rt::ChannelId TRANS_2_saracinesca_sound = rt::kNoChannel;
    rt::ChannelId SCENA_2_grondaiasimuove_sound = rt::kNoChannel;
    rt::ChannelId GATTONESIALZA_sound = rt::kNoChannel;
    rt::ChannelId GATTINO_SI_ALZA_sound = rt::kNoChannel;
};

// Each shared variable as name and text, in a fixed order, for tools and tests;
// an absent value reads "none". The sound slots are left out: they hold no state
// anyone shares.
std::vector<std::pair<std::string, std::string>> globalsText(const StoryGlobals& g);

}  // namespace book
