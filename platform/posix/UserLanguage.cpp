/*
 * Returns the first non-empty of four locale variables, LANGUAGE first, unparsed, or an empty
 * string.
 */
#include "platform/UserLanguage.h"

std::string UserLanguagePreference(const EnvironmentLookup& environment) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = environment(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}
