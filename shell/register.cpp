/*
 * Fills the clip factory with the book's clip types. The story timeline is registered here by hand
 * because it has to carry the web settings; the other groups come from their own register
 * functions.
 */
#include "shell/register.h"

#include "chapters/register_chapters.h"
#include "characters/cats.h"
#include "cover/copertina.h"
#include "endings/finale.h"
#include "endings/tr09_cucina.h"
#include "interludes/register_interludes.h"
#include "props/scenic_prop.h"
#include "runtime/stage.h"
#include "shell/camera.h"
#include "shell/home_button.h"
#include "shell/story_timeline.h"

namespace book {

void registerBook(rt::ClipFactory& factory, const WebSettings& web) {
    // The lambda holds its own copy of web, so the caller's settings need not outlive this call.
    factory.addWith("STORIA", [web] {
        auto story = std::make_unique<STORIA>();
        story->setWebSettings(web);
        return std::unique_ptr<rt::Clip>(std::move(story));
    });
    registerCamera(factory);
    registerHomeButton(factory);
    registerCover(factory);
    registerCats(factory);
    registerChapters(factory);
    registerEndings(factory);
    registerKitchen(factory);
    registerProps(factory);
    registerInterludes(factory);
}

}  // namespace book
