#pragma once
// Start-up: the device profile, the web addresses for the device's language and
// the default exit settings. Pure functions; the story timeline's frame-1 action
// stops the timeline and then calls runStartup.
#include <string>
#include <string_view>

#include "runtime/device.h"
#include "shell/settings.h"
#include "shell/story_globals.h"

namespace book {

struct DeviceProfile {
    double aspect_ratio = 0;                         // screen width / height in pixels
    double larghezza_proporzionata_allo_stage = 0;   // screen width in stage units
    std::string linguaDispositivo;                   // at most two characters
};

DeviceProfile computeDeviceProfile(const rt::DeviceInfo& device);

struct LinkSet {
    std::string credits;
    std::string moreApps;
    std::string exit;
};

// Addresses for a device language code: exact, case-sensitive match; a code
// without a row of its own gets the English pages.
LinkSet linksFor(std::string_view code, const WebSettings& settings);

void runStartup(StoryGlobals& globals, const rt::DeviceInfo& device, const WebSettings& settings);

}  // namespace book
