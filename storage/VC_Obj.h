#pragma once
#include <bit>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

// Record files hold the raw in-memory images: little-endian numbers and binary32 floats.
static_assert(std::endian::native == std::endian::little);
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);

// A file bound to data in memory: read once when the container is built, written once at exit.
// Every container is registered as it is built and lives until DestroyAllContainers.
class VC_Obj {
public:
    VC_Obj(std::string path, bool skipLoad, bool readOnly);
    VC_Obj(const VC_Obj&) = delete;
    VC_Obj& operator=(const VC_Obj&) = delete;
    virtual ~VC_Obj();

    // Writes the bound data to `path`; a read-only container touches nothing and reports true.
    virtual bool Save() = 0;

    const std::string path;
    const bool skipLoad;
    const bool readOnly;
    bool fileOpened = false;

protected:
    bool WriteFile(std::span<const std::byte> bytes) const;
};

// Every container ever built, in construction order, for the save pass at exit.
std::vector<VC_Obj*>& VC_Registry();

// The save pass at exit: every container writes its file in construction order. Returns whether all
// writes succeeded; the game ignores the result, the build tools do not.
bool WriteAllContainers();

// Deletes every container (program exit, test teardown); their files are left as they are.
void DestroyAllContainers();
