/*
 * Turns a language code into the label of a drawing's language frame, and such a label into the
 * book's title. The device and platform lookups share one search over separate tables, because the
 * two sources spell some languages differently. Titles are keyed by label, so a code has to go
 * through a label function first.
 */
#include "cover/localised_art.h"

#include <utility>

namespace book {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

// Norwegian arrives under three codes, which all share one frame.
constexpr std::array kDeviceCodes{
    Row{"it", "italiano"},   Row{"en", "inglese"},    Row{"xu", "inglese"},   Row{"fr", "francese"},
    Row{"de", "tedesco"},    Row{"es", "spagnolo"},   Row{"pt", "portoghese"}, Row{"nl", "olandese"},
    Row{"sv", "svedese"},    Row{"no", "norvegese"},  Row{"nn", "norvegese"}, Row{"nb", "norvegese"},
    Row{"da", "danese"},     Row{"ru", "russo"},      Row{"ja", "giapponese"}, Row{"ko", "coreano"},
    Row{"zh", "cinese"},     Row{"tr", "turco"},      Row{"th", "tailandese"},
};

// Chinese matches only as "zh-CN" here: plain "zh" gives "cinese" in the table above but "inglese"
// in this one.
constexpr std::array kPlatformStrings{
    Row{"it", "italiano"},  Row{"en", "inglese"},    Row{"xu", "inglese"},    Row{"fr", "francese"},
    Row{"de", "tedesco"},   Row{"es", "spagnolo"},   Row{"pt", "portoghese"}, Row{"nl", "olandese"},
    Row{"sv", "svedese"},   Row{"ru", "russo"},      Row{"ja", "giapponese"}, Row{"ko", "coreano"},
    Row{"zh-CN", "cinese"}, Row{"tr", "turco"},
};

// As tools/art/titles.py draws them.
constexpr std::array kTitles{
    Row{"italiano", "Gattone e Gattino"},
    Row{"inglese", "Big Cat and Little Cat"},
    Row{"francese", "Gros Chat et Petit Chat"},
    Row{"tedesco", "Großer Kater und Kätzchen"},
    Row{"spagnolo", "Gatote y Gatito"},
    Row{"portoghese", "Gatão e Gatinho"},
    Row{"olandese", "Grote Kat en Kleine Kat"},
    Row{"svedese", "Stora Katten och Lilla Katten"},
    Row{"norvegese", "Store Katt og Lille Katt"},
    Row{"danese", "Store Kat og Lille Kat"},
    Row{"russo", "Большой кот и котёнок"},
    Row{"giapponese", "おおきなねことこねこ"},
    Row{"coreano", "큰 고양이와 아기 고양이"},
    Row{"cinese", "大猫和小猫"},
    Row{"turco", "Koca Kedi ve Yavru Kedi"},
    Row{"tailandese", "แมวใหญ่กับลูกแมว"},
};

// Codes must match exactly, with no trimming of a region: "fr-CA" finds no row and reads
// "inglese". The returned view points at a string literal, so it outlives the call.
template <class Rows>
std::string_view lookUp(const Rows& rows, std::string_view code) {
    for (const Row& r : rows)
        if (r.first == code) return r.second;
    return "inglese";
}

}  // namespace

std::string_view labelForDeviceLanguage(std::string_view code) { return lookUp(kDeviceCodes, code); }

std::string_view labelForPlatformLanguage(std::string_view s) { return lookUp(kPlatformStrings, s); }

std::string_view labelForOfflineMessage(std::string_view s) { return s == "it" ? "italiano" : "inglese"; }

std::string_view bookTitleFor(std::string_view label) {
    for (const Row& r : kTitles)
        if (r.first == label) return r.second;
    // Index 1 is the English row, so reordering the titles would change this fallback.
    return kTitles[1].second;
}

}  // namespace book
