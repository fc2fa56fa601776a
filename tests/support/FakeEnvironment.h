#pragma once
#include "platform/UserFolders.h"

#include <map>
#include <string>

// An environment holding only the given variables, for the folder lookups.
inline EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    };
}
