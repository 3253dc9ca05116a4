/*
 * Holds the built-in title slugs and the test for a configured site root. linksFor puts both into
 * the credits address, the root in front and the slug as a path segment.
 */
#include "shell/settings.h"

#include "runtime/webview.h"

namespace book {

std::map<std::string, std::string> defaultTitleSlugs() {
    return {
        {"da", "den-store-kat-og-killingen"},
        {"de", "die-grosse-katze-und-das-kaetzchen"},
        {"en", "the-big-cat-and-the-kitten"},
        {"es", "el-gato-grande-y-el-gatito"},
        {"fr", "le-gros-chat-et-le-chaton"},
        {"it", "il-gattone-e-il-gattino"},
        {"ja", "ookii-neko-to-koneko"},
        {"ko", "keun-goyangi-wa-saekki-goyangi"},
        {"nl", "de-grote-kat-en-het-katje"},
        {"pt", "o-gato-grande-e-o-gatinho"},
        {"ru", "bolshoy-kot-i-kotyonok"},
        {"sv", "den-stora-katten-och-kattungen"},
        {"th", "maew-yai-kap-luk-maew"},
        {"tr", "buyuk-kedi-ve-yavru-kedi"},
        {"zh", "da-mao-he-xiao-mao"},
    };
}

bool isSiteRoot(std::string_view root) {
    if (!rt::isWebAddress(root)) return false;
    // For an https root hostAt is 8. Without a later slash the host is the whole of rest, since
    // substr clamps npos.
    const std::size_t hostAt = root.find("://") + 3;
    const std::string_view rest = root.substr(hostAt);
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.front() == ':') return false;
    // Looks through rest, not just host, so a '?' inside the path fails too. A trailing slash
    // passes, as rootOf strips it.
    return rest.find_first_of("?#@ \\") == std::string_view::npos;
}

}  // namespace book
