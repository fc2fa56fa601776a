/*
 * Wraps getenv, which returns null for a variable that is not set.
 */
#include "platform/UserFolders.h"

#include <cstdlib>

const char* ProcessEnvironment(const char* name) {
    return std::getenv(name);
}
