#pragma once
#include "platform/UserFolders.h"

#include <string>

// The player's language as the system states it, for the first start: on Linux the first set of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as gettext reads them; on Windows the user's display
// language as a locale name ("ja-JP"). Empty when nothing says.
std::string UserLanguagePreference(const EnvironmentLookup& environment);
