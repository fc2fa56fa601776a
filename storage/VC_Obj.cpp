/*
 * Keeps the list of live containers and runs the exit steps over it. Construction adds a container
 * and destruction removes it, so the save pass must come before DestroyAllContainers, which
 * empties the list.
 */
#include "storage/VC_Obj.h"

#include "platform/AtomicFile.h"

#include <algorithm>

VC_Obj::VC_Obj(std::string path, bool skipLoad, bool readOnly)
    : path(std::move(path)), skipLoad(skipLoad), readOnly(readOnly) {
    VC_Registry().push_back(this);
}

// A container deleted on its own leaves the save pass too.
VC_Obj::~VC_Obj() {
    std::erase(VC_Registry(), this);
}

bool VC_Obj::WriteFile(std::span<const std::byte> bytes) const {
    if (readOnly) {
        return true;
    }
    return ReplaceFileContents(path, bytes);
}

std::vector<VC_Obj*>& VC_Registry() {
    // Created on first use, so a container built during static initialisation still finds the list
    // ready.
    static std::vector<VC_Obj*> containers;
    return containers;
}

bool WriteAllContainers() {
    bool allWritten = true;
    for (VC_Obj* container : VC_Registry()) {
        // Save stands left of &&, so one failed write does not keep later containers from being
        // saved.
        allWritten = container->Save() && allWritten;
    }
    return allWritten;
}

void DestroyAllContainers() {
    std::vector<VC_Obj*>& containers = VC_Registry();
    while (!containers.empty()) {
        delete containers.back(); // leaves the list itself
    }
}
