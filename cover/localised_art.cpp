/*
 * Turns a language code into the label of a drawn frame by scanning one of two constant tables
 * from the top. A code found in neither row set gets the English label, so a caller can hold a
 * clip at the result without checking it.
 */
#include "cover/localised_art.h"

#include <utility>

namespace book {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

// The codes "no", "nn" and "nb" share the one Norwegian drawing.
constexpr std::array kDeviceCodes{
    Row{"it", "italiano"},   Row{"en", "inglese"},    Row{"xu", "inglese"},   Row{"fr", "francese"},
    Row{"de", "tedesco"},    Row{"es", "spagnolo"},   Row{"pt", "portoghese"}, Row{"nl", "olandese"},
    Row{"sv", "svedese"},    Row{"no", "norvegese"},  Row{"nn", "norvegese"}, Row{"nb", "norvegese"},
    Row{"da", "danese"},     Row{"ru", "russo"},      Row{"ja", "giapponese"}, Row{"ko", "coreano"},
    Row{"zh", "cinese"},     Row{"tr", "turco"},      Row{"th", "tailandese"},
};

// Codes are compared whole, so "zh-CN" gives "cinese" while "zh-TW" or a bare "zh" gives
// "inglese".
constexpr std::array kPlatformStrings{
    Row{"it", "italiano"},  Row{"en", "inglese"},    Row{"xu", "inglese"},    Row{"fr", "francese"},
    Row{"de", "tedesco"},   Row{"es", "spagnolo"},   Row{"pt", "portoghese"}, Row{"nl", "olandese"},
    Row{"sv", "svedese"},   Row{"ru", "russo"},      Row{"ja", "giapponese"}, Row{"ko", "coreano"},
    Row{"zh-CN", "cinese"}, Row{"tr", "turco"},
};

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

}  // namespace book
