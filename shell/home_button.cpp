#include "shell/home_button.h"

#include <string>
#include <tuple>
#include <vector>

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {

bool isInput(rt::EventType t) {
    using enum rt::EventType;
    return t == touchBegin || t == press || t == release || t == click || t == swipe;
}

// Once the way home has begun, nothing on the page answers a touch: a start
// control, chapter 4's forward button or the fridge pressed during the rise
// would set off an exit, the next chapter or an ending that the cover then
// cuts short.
void silencePage(rt::Clip& clip) {
    std::vector<std::tuple<rt::EventType, rt::ClipId, std::string>> armed;
    for (const rt::ListenerList::Entry& e : clip.listeners().entries())
        if (e.removedSeq == 0 && isInput(e.type)) armed.emplace_back(e.type, e.owner, e.name);
    for (const auto& [type, owner, name] : armed) clip.removeListener(type, owner, name);
    for (std::size_t i = 0; i < clip.numChildren(); ++i) silencePage(clip.childAt(i));
}

}  // namespace

bottone_home_127::bottone_home_127() {
    action(1, &bottone_home_127::frame1);
    action(10, &bottone_home_127::frame10);
    action(59, &bottone_home_127::frame59);
    action(80, &bottone_home_127::frame80);
}

// Placed each time it is shown anew, 30 units left of the cover's credits button.
void bottone_home_127::frame1() {
    play();
    STORIA* story = storyOf(*this);
    if (story && story->globals().credits_x_original) setX(*story->globals().credits_x_original - 30);
}

void bottone_home_127::frame10() {
    stop();
    flag_click = 0;
    listen(at("btn_click_home"), rt::EventType::click, "click_home", &bottone_home_127::click_home);
}

// The look after a first tap runs out: back to waiting, and the count with it.
void bottone_home_127::frame59() { holdAt("start_button_home"); }

void bottone_home_127::frame80() { stop(); }

void bottone_home_127::click_home(rt::Event&) {
    flag_click += 1;
    if (flag_click != 2) {
        playFrom("change_button");
        return;
    }
    STORIA* story = storyOf(*this);
    if (!story) return;
    const StoryGlobals& g = story->globals();
    rt::Clip& level = story->at("livello");
    level.stop();
    silencePage(*story);
    rt::Clip& camera = level.at("camera");
    // The finish belongs to the story timeline: the camera may be gone by then.
    stage().startTween(camera, rt::TweenProperty::y, camera.y(), camera.y() - g.height_uscita, g.time_uscita,
                       story->id(), [story] { story->playFrom("ico_home_discesa", "COPERTINA"); });
    story->playFrom(g.label_scena);
    playFrom("end_ico_home");
}

void registerHomeButton(rt::ClipFactory& factory) { factory.add<bottone_home_127>("bottone_home_127"); }

}  // namespace book
