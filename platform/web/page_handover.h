#pragma once
// What the page hands the book when it starts (site/page.js gathers it), as one
// JSON document:
//
//   {"browser": {"languages": ["pt-BR", "en"], "cssWidth": 1024, "cssHeight": 768,
//                "devicePixelRatio": 2, "coarsePointer": true, "userAgent": "...",
//                "maxTouchPoints": 5},
//    "sounds": {"rate": 22050, "sounds": {"AMBIENTEESTERNO": {"file": "AMBIENTEESTERNO.wav",
//                                                            "length_ms": 40000}}},
//    "store": {"^finali_scene.json": "{...}"},
//    "options": {"scene": "07_SC04_FIUME", "seed": "7", "lang": "it-IT,en"},
//    "siteRoot": "https://books.example.org"}
//
// The sound list is the site's sounds/index.json as fetched, the store the
// files kept in the browser's storage, the options the page address's query
// (?scene=, ?seed=, ?lang=, a comma-separated list of languages that replaces
// the browser's, and ?everyframe for benchmarks). The site root is the page's
// own setting (index.html's meta "storybook-site-root"), never the address's,
// so that no link can point the book's web view elsewhere. Parts come from outside the program (a server, a user's
// storage, an address typed by hand), so nothing here trusts them: a part that
// is missing or malformed is left at its default and named in `problems`, and
// the rest is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/browser_device.h"
#include "platform/web/store_mirror.h"

namespace web {

struct Handover {
    BrowserFacts browser;
    std::vector<std::pair<std::string, double>> sounds;  // name, length in ms
    std::vector<StoredFile> store;
    std::optional<std::string> scene;
    std::optional<std::uint64_t> seed;
    bool drawEveryFrame = false;
    std::optional<std::string> siteRoot;  // checked by whoever uses it  // ?everyframe: a benchmark's, drawing on every animation frame
    std::vector<std::string> problems;
};

Handover parseHandover(std::string_view text);

}  // namespace web
