#include "platform/UserLanguage.h"

#include "platform/windows/WindowsText.h"

#include <windows.h>

// The display language the user chose for Windows, not the environment a console may carry.
std::string UserLanguagePreference(const EnvironmentLookup&) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
        return {};
    }
    return Utf8FromWide(name);
}
