/*
 * Draws objects through one compiled effect and keeps the registry in which effects are found by
 * key. DrawList and DrawOne share the same frame: open the pass, prepare the effect once, send
 * each object's parameters, draw, close the pass. If the effect did not compile, both pass through
 * without touching an object.
 */
#include "render/HLSL.h"

#include "base/Debug.h"
#include "engine/FrameTiming.h"
#include "render/HLSLObject.h"

#include <algorithm>

HLSL::HLSL(std::string path, std::string key) : key(std::move(key)) {
    objectType = ObjectType::Other;
    inputEnabled = false;
    Effects.push_back(this);
    std::string error;
    effect = Effect::CreateFromFile(path, error);
    if (effect) {
        DebugPrint("[ HLSL ] {}: 初期化に成功しました\n", path);
    } else {
        DebugPrint("[ HLSL ] {}: 初期化に失敗しました\n", path);
        DebugPrint("{}\n", error);
    }
}

HLSL::~HLSL() {
    // At exit the registry may delete an effect before the objects drawn with it.
    for (HLSLObject* object : objects) {
        object->attachedTo = nullptr;
        object->effect = nullptr;
    }
    // The registry holds plain pointers, so a destroyed effect must leave it or Find would read
    // freed memory.
    std::erase(Effects, this);
}

HLSL* HLSL::Find(std::string key) {
    for (HLSL* hlsl : Effects) {
        if (hlsl->key == key) {
            return hlsl;
        }
    }
    return nullptr;
}

bool HLSL::BeginEffect() {
    if (!effect) {
        return false;
    }
    uint32_t passes = 0;
    if (!effect->Begin(&passes)) {
        return false;
    }
    for (uint32_t pass = 0; pass < passes; ++pass) {
        if (!effect->BeginPass(pass)) {
            return false;
        }
    }
    return true;
}

// Does nothing when no effect or no open pass exists, so the draw functions can call it on every
// path.
void HLSL::EndEffect() {
    if (effect && effect->EndPass()) {
        effect->End();
    }
}

void HLSL::DrawAll() {
    DrawList(objects);
}

void HLSL::DrawList(const std::vector<HLSLObject*>& list) {
    const ScopedDrawTimer timer;
    if (BeginEffect() && !list.empty()) {
        if (!prepared) {
            // The flag is shared with DrawOne, so whichever draws first does the setup. It runs
            // inside the pass, and the CommitChanges below sends the parameters it set.
            list.front()->InitEffect(effect.get());
            prepared = true;
        }
        // By index: a draw may attach or detach objects of this very list.
        for (size_t i = 0; i < list.size(); ++i) {
            HLSLObject* object = list[i];
            object->SetEffectParameters(effect.get());
            // Parameters set for the object reach the program only through CommitChanges, so it
            // must come before Draw. Breaking out still reaches EndEffect.
            if (!effect->CommitChanges() || !object->Draw(effect.get())) {
                break;
            }
        }
    }
    EndEffect();
}

bool HLSL::DrawOne(HLSLObject* object) {
    const ScopedDrawTimer timer;
    if (object == nullptr) {
        DrawAll();
        return true;
    }
    if (BeginEffect()) {
        if (!prepared) {
            object->InitEffect(effect.get());
            prepared = true;
        }
        object->SetEffectParameters(effect.get());
        // A failed commit skips the draw, yet the result stays true: it does not tell whether
        // anything was drawn.
        if (effect->CommitChanges()) {
            object->Draw(effect.get());
        }
    }
    EndEffect();
    return true;
}
