#pragma once
// Where the book's web pages live. The site root and the title slug per language
// are settings so that a build can point at another site without touching code.
#include <map>
#include <string>
#include <string_view>

namespace book {

// The title slug of the book per language code, as the site names it.
std::map<std::string, std::string> defaultTitleSlugs();

// The publisher's site, set when the book is built (STORYBOOK_SITE_ROOT, which
// the installed metainfo's addresses follow). `storybook --help` names it too.
inline constexpr std::string_view kDefaultSiteRoot = STORYBOOK_SITE_ROOT;

struct WebSettings {
    // Scheme and host, no trailing slash. Every page address, the exit address
    // included, follows this root's scheme, so the default keeps all of them on HTTPS.
    std::string siteRoot{kDefaultSiteRoot};
    // Keyed by the link table's language codes; the Norwegian codes use "sv".
    std::map<std::string, std::string> titleSlugs = defaultTitleSlugs();
};

// Whether `root` can be a site root: http or https, a host (with a port or a
// path where it has them), and nothing the page paths could not follow: no
// query, fragment, user name, space or control character.
bool isSiteRoot(std::string_view root);

}  // namespace book
