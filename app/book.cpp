/*
 * Ties the generic runtime to this one book: its clip classes, the clip type of its story
 * timeline, its title, and the start of the story, which the window and the headless run share.
 */
#include "app/book.h"

#include "cover/localised_art.h"
#include "runtime/text.h"
#include "shell/register.h"
#include "shell/startup.h"

namespace app {

void registerBook(rt::ClipFactory& factory, const std::optional<std::string>& siteRoot) {
    book::WebSettings web;
    if (siteRoot) web.siteRoot = *siteRoot;
    book::registerBook(factory, web);
}

std::string_view storyTimelineType() { return "STORIA"; }

// The kitchen's four endings are the story timeline's scenes of that prefix.
bool isEnding(std::string_view name) { return name.starts_with("18_FINALE_"); }

std::string bookTitle(const rt::DeviceInfo& device) {
    return std::string(book::bookTitleFor(book::labelForDeviceLanguage(book::computeDeviceProfile(device).linguaDispositivo)));
}

// Both callers return a non-zero result at once as their own status, so nothing may run on the
// stage after a failed start or jump.
int startStory(rt::Stage& stage, const std::optional<std::string>& scene, std::ostream& errors) {
    if (!stage.start(storyTimelineType())) {
        errors << "storybook: the assets have no clip type '" << storyTimelineType() << "' for the story timeline\n";
        return 1;
    }
    if (scene && !stage.jumpToScene(*scene)) {
        // The name is typed by the user, so control characters are escaped before printing.
        errors << "storybook: the story timeline has no scene '" << rt::escapeControls(*scene, false) << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace app
