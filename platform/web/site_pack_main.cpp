// storybook_web_site PAGE_DIR ART_DIR SOUNDS_DIR OUT_DIR: lays out the
// browser build's site (platform/web/site_pack.h). Exit status 0, or 1 when a
// drawing or sound did not read or a file could not be written (each named on
// standard error), or 2 for bad arguments.
#include <iostream>

#include "platform/web/site_pack.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: storybook_web_site PAGE_DIR ART_DIR SOUNDS_DIR OUT_DIR\n";
        return 2;
    }
    web::SiteProblems problems;
    const bool ok = web::packSite({argv[1], argv[2], argv[3]}, argv[4], problems);
    for (const std::string& line : problems.lines) std::cerr << "storybook_web_site: " << line << '\n';
    return ok && problems.lines.empty() ? 0 : 1;
}
