#pragma once
// Where the book's web pages live. The site root and the title slug per language
// are settings so that a build can point at another site without touching code.
#include <map>
#include <string>

namespace book {

// The title slug of the book per language code, as the site names it.
std::map<std::string, std::string> defaultTitleSlugs();

struct WebSettings {
    // Scheme and host, no trailing slash. Every page address, the exit address
    // included, follows this root's scheme, so the default keeps all of them on HTTPS.
    std::string siteRoot = "https://books.example.org";
    // Keyed by the link table's language codes; the Norwegian codes use "sv".
    std::map<std::string, std::string> titleSlugs = defaultTitleSlugs();
};

}  // namespace book
