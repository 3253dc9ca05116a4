#pragma once
// Every clip class of the book, registered by clip type. Types left out run as
// plain timelines.
#include "shell/settings.h"

namespace rt {
class ClipFactory;
}

namespace book {

// `web` is where the story timeline's pages live.
void registerBook(rt::ClipFactory& factory, const WebSettings& web = {});

}  // namespace book
