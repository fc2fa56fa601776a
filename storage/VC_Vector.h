#pragma once
#include "base/Utf8Path.h"
#include "storage/VC_Obj.h"

#include <cstring>
#include <fstream>
#include <type_traits>
#include <vector>

// Binds a vector to a file of back-to-back fixed-size records with no header.
template <typename T> class VC_Vector : public VC_Obj {
    static_assert(std::is_trivially_copyable_v<T>, "the file holds the raw images of the records");

public:
    VC_Vector(std::string path, std::vector<T>* target, bool skipLoad, bool readOnly)
        : VC_Obj(std::move(path), skipLoad, readOnly), target(target) {
        if (!skipLoad) {
            Load();
        }
    }

    bool Save() override { return WriteFile(std::as_bytes(std::span<const T>(*target))); }

    std::vector<T>* const target;

private:
    // Appends every whole record after what the vector already holds; a trailing partial record is ignored.
    bool Load() {
        std::ifstream file(Utf8Path(path), std::ios::binary);
        fileOpened = file.is_open();
        if (!fileOpened) {
            return false;
        }
        char bytes[sizeof(T)];
        while (file.read(bytes, sizeof(T))) {
            T record;
            std::memcpy(static_cast<void*>(&record), bytes, sizeof(T));
            target->push_back(record);
        }
        return true;
    }
};
