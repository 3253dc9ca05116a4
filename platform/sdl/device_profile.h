#pragma once
// What the desktop tells the book about its "device": the system's preferred
// languages, the window's pixels, the display's density. Presets stand in for a
// phone and a tablet so both of the book's layouts can be seen on one desktop.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/sdl/window.h"
#include "runtime/device.h"

namespace sdl {

// "pt_BR.UTF-8" -> "pt-BR", "de_DE@euro" -> "de-DE", "en" -> "en"; nothing for
// an empty value or the neutral "C" / "POSIX" locales.
std::optional<std::string> languageTag(std::string_view locale);

// Preferred languages, most preferred first: LANGUAGE's colon-separated list,
// then LANG; repeated entries once. Either may be null. Never empty: "en-US" when
// neither names a language.
std::vector<std::string> preferredLanguages(const char* languageVar, const char* langVar);

// Language tags of SDL's list of locales (as SDL_GetPreferredLocales gives it,
// ended by an entry without a language): {"de", "DE"} -> "de-DE", {"fr", null} ->
// "fr"; entries languageTag refuses are left out, repeated ones kept once.
std::vector<std::string> localeTags(const SDL_Locale* locales);

// The desktop's preferred languages: the system's list as SDL reads it, else
// (SDL has none, or none usable) preferredLanguages of LANGUAGE and LANG.
// Never empty.
std::vector<std::string> desktopLanguages();

// The system's own language string: the two-letter language of LANG (or of the
// first preferred language when LANG names none), except that Chinese keeps its
// region ("zh-CN", "zh-TW").
std::string systemLanguage(const char* langVar, const std::vector<std::string>& preferred);


struct DevicePreset {
    std::string name;
    rt::DeviceInfo device;
    int windowWidth = 1280;  // the window that shows it on the desktop, same aspect
    int windowHeight = 720;
};

// "phone" (16:9, dense, under 6 inches) and "tablet" (4:3, 9.7 inches); nothing for others.
std::optional<DevicePreset> findPreset(std::string_view name);

// The machine's maker as the firmware names it (the DMI system vendor, e.g.
// "LENOVO"), trimmed; "Desktop" when there is none or it is a placeholder such
// as "To be filled by O.E.M.". `dmiVendorFile` is read when given.
std::string manufacturer(const std::filesystem::path& dmiVendorFile = "/sys/class/dmi/id/sys_vendor");

// The desktop itself: desktopLanguages(); the window's pixels, or
// the display's when fullscreen; the display's dpi (96 when SDL cannot tell);
// the manufacturer above. Needs SDL's video subsystem (a Session).
rt::DeviceInfo desktopDevice(const WindowOptions& window);

}  // namespace sdl
