#pragma once
#include "game/EffectFiles.h"
#include "render/HLSL.h"
#include "support/Effects.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>

// The file of the program's effect with that key ("ACTOR", "GUI-PANEL", ...).
inline std::string EffectPath(std::string_view key) {
    for (const EffectFile& file : kEffectFiles) {
        if (file.key == key) {
            return file.path;
        }
    }
    ADD_FAILURE() << "the program loads no effect " << key;
    return {};
}

// Loads the program's effect with that key from the runtime folder, as the start-up does.
inline HLSL* LoadEffect(std::string_view key) {
    return new HLSL(EffectPath(key), std::string(key));
}

// Loads the program's effects with these keys, in this order.
inline void LoadEffects(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        LoadEffect(key);
    }
}

// Loads every effect the program loads, in the start-up's order.
inline void LoadAllEffects() {
    for (const EffectFile& file : kEffectFiles) {
        new HLSL(file.path, file.key);
    }
}
