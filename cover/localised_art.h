#pragma once
// Which language frame a localised drawing shows. Two codes drive it: the device
// language code chosen at start-up, and the platform's own language string (two
// letters for most languages, Chinese with its region).
#include <array>
#include <string_view>

namespace book {

// The language frame labels every localised clip carries, in frame order.
inline constexpr std::array<std::string_view, 16> kLanguageLabels{
    "italiano", "inglese", "francese", "tedesco", "spagnolo", "portoghese", "olandese", "svedese",
    "norvegese", "danese", "russo", "giapponese", "coreano", "cinese", "turco", "tailandese"};

// The title and the more-apps button go by the device language code.
std::string_view labelForDeviceLanguage(std::string_view linguaDispositivo);
// The for-grown-ups sign goes by the platform language string; it was never drawn
// in Norwegian, Danish, Thai or traditional Chinese, which read the English one.
std::string_view labelForPlatformLanguage(std::string_view platformLanguage);
// The offline message exists in Italian and English only.
std::string_view labelForOfflineMessage(std::string_view platformLanguage);
// The book's title as the title artwork of language frame `label` reads, on
// one line: the name a family sees for the book (window, page, menu entry);
// English for a label it does not know.
std::string_view bookTitleFor(std::string_view label);

}  // namespace book
