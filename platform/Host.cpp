/*
 * Holds one process-wide host pointer without owning it; SetHost must precede the first GetHost.
 */
#include "platform/Host.h"

#include <cassert>

namespace {
Host* currentHost = nullptr;
}

Host& GetHost() {
    assert(currentHost != nullptr);
    return *currentHost;
}

void SetHost(Host* host) {
    currentHost = host;
}

bool HasHost() {
    return currentHost != nullptr;
}
