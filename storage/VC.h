#pragma once
#include "base/Utf8Path.h"
#include "storage/VC_Obj.h"

#include <cstring>
#include <fstream>
#include <type_traits>

// Binds one value to a file holding exactly its bytes.
template <typename T> class VC : public VC_Obj {
    static_assert(std::is_trivially_copyable_v<T>, "the file holds the raw image of the value");

public:
    VC(std::string path, T* target) : VC_Obj(std::move(path), false, false), target(target) { Load(); }

    bool Save() override { return WriteFile(std::as_bytes(std::span<const T>(target, 1))); }

    T* const target;

private:
    // A short file fills only the leading bytes; the rest of the value keeps what it held.
    bool Load() {
        std::ifstream file(Utf8Path(path), std::ios::binary);
        fileOpened = file.is_open();
        if (!fileOpened) {
            return false;
        }
        char bytes[sizeof(T)];
        file.read(bytes, sizeof(T));
        std::memcpy(static_cast<void*>(target), bytes, static_cast<size_t>(file.gcount()));
        return true;
    }
};
