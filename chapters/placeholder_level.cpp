#include "chapters/placeholder_level.h"

#include <array>
#include <string>
#include <utility>

#include "chapters/chapter_exit.h"
#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {
const ChapterEntry& chapterNumber(int n) {
    for (const ChapterEntry& c : chapterEntries())
        if (c.number == n) return c;
    return chapterEntries().front();
}
}  // namespace

PlaceholderLevel::PlaceholderLevel(const ChapterEntry& chapter)
    : chapter_(chapter), music_(std::string(chapter.music), std::string(chapter.music)) {
    action(kExitFrame, &PlaceholderLevel::exitFrame);
    action(kExitFrame + 1, &PlaceholderLevel::leaveFrame);
    action(kExitFrame + 2, &PlaceholderLevel::lastFrame);
}

template <int N>
PlaceholderChapter<N>::PlaceholderChapter() : PlaceholderLevel(chapterNumber(N)) {}

void PlaceholderLevel::exitFrame() { beginChapterExit(*this); }

// The stand-in cannot know whether the next interlude resumes its cats, so it
// always leaves their frames; an interlude that places its cats afresh ignores them.
void PlaceholderLevel::leaveFrame() { finishChapterExit(*this, music_, chapter_.next, true); }

// Reached only if the story timeline did not move on.
void PlaceholderLevel::lastFrame() {
    stage().sound().stopAll();
    stop();
}

namespace {
template <int... N>
constexpr std::array<rt::ClipFactory::Make, sizeof...(N)> makers(std::integer_sequence<int, N...>) {
    return {[]() -> std::unique_ptr<rt::Clip> { return std::make_unique<PlaceholderChapter<N + 1>>(); }...};
}
}  // namespace

void registerPlaceholderLevels(rt::ClipFactory& factory) {
    constexpr auto kMakers = makers(std::make_integer_sequence<int, 8>{});
    for (const ChapterEntry& c : chapterEntries()) {
        if (c.kitchen || factory.has(c.levelType)) continue;
        factory.add(std::string(c.levelType), kMakers[static_cast<std::size_t>(c.number - 1)]);
    }
}

}  // namespace book
