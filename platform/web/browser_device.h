#pragma once
// What the page tells the book about its device, from what a browser reveals.
//
//  - Languages: navigator.languages in order (else navigator.language), each
//    tag written with a lower-case language and an upper-case two-letter region
//    ("en-us" from older engines reads "en-US"), each once; "en-US" when there
//    is none. The system language is the first one's language, except that
//    Chinese keeps a two-letter region ("zh-TW"), as on the desktop.
//  - Screen: the page's viewport in device pixels (CSS pixels times
//    devicePixelRatio), when the book starts; a later rotation or resize only
//    rescales the stage, as on the desktop.
//  - Density: browsers do not tell the physical one, so it is estimated from how
//    big a CSS pixel usually is: 96 per inch under a mouse, and for touch
//    screens 160 on phones and 132 on tablets (a viewport under 600 CSS pixels
//    on its shorter side is a phone), times devicePixelRatio. That is what the
//    book needs it for: telling phones from tablets by their diagonal.
//  - Maker: "Web", or "Web iOS" on Apple's phones and tablets (an iPad calls
//    itself a Mac with a touch screen), whose screen rules the book knows.
#include <string>
#include <vector>

#include "runtime/device.h"

namespace web {

struct BrowserFacts {
    std::vector<std::string> languages;
    double cssWidth = 1024, cssHeight = 768;
    double devicePixelRatio = 1;
    bool coarsePointer = false;  // matchMedia("(pointer: coarse)")
    std::string userAgent;
    int maxTouchPoints = 0;
};

// "pt-br" -> "pt-BR", "zh-hant-tw" -> "zh-Hant-TW"... only the case of the
// language and a two-letter region changes; "" for a tag that is no tag.
std::string normalizeLanguageTag(std::string_view tag);

rt::DeviceInfo deviceFromBrowser(const BrowserFacts& facts);

}  // namespace web
