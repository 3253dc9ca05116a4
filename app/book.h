#pragma once
// The book this executable ships: which C++ classes its clip types have, and
// which clip type is the story timeline.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "runtime/stage.h"

namespace app {

// Registers the book's clip classes. Types left out run as plain timelines.
// `siteRoot`, when given, is where the web pages live instead of the default.
void registerBook(rt::ClipFactory& factory, const std::optional<std::string>& siteRoot = std::nullopt);

// The book's name as a family sees it (the window's and the page's title): its
// cover's title in the device's language.
std::string bookTitle(const rt::DeviceInfo& device);

// Whether scene `name` of the story timeline is one of the book's endings.
bool isEnding(std::string_view name);

// The clip type of the story timeline in the assets.
std::string_view storyTimelineType();

// Starts the story timeline, at frame 1 of `scene` when given. On a problem
// writes one line to `errors` and returns the exit status (1 no story
// timeline, 2 no such scene); 0 when started.
int startStory(rt::Stage& stage, const std::optional<std::string>& scene, std::ostream& errors);

}  // namespace app
