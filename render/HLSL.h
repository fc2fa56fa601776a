#pragma once
#include "engine/GameObject.h"
#include "render/Effect.h"

#include <memory>
#include <string>
#include <vector>

class HLSLObject;

// One effect under a short key ("SKYBOX", "ACTOR", "PIBO", "GUI-DEFAULT", "GUI-PANEL") with the
// objects attached to it. It never draws on its own: other parts ask it to draw lists or objects.
//
// Draw protocol: Begin and BeginPass; the first object the effect ever draws gets InitEffect;
// then per object SetEffectParameters, CommitChanges (a failure stops a list) and Draw (false
// stops a list); EndPass, and End if that succeeded. Without a compiled effect nothing is called.
class HLSL : public GameObject {
public:
    // Registers under key (before compiling, so a failed effect is still found) and compiles the
    // effect file at path; a failure leaves effect null.
    HLSL(std::string path, std::string key);
    ~HLSL() override;

    // The first effect registered under key, or null.
    static HLSL* Find(std::string key);

    void DrawAll();
    // The given objects, in order; they need not be attached to this effect.
    void DrawList(const std::vector<HLSLObject*>& list);
    // One object (begin and end around it); null draws the whole list. Returns true.
    bool DrawOne(HLSLObject* object);

    std::unique_ptr<Effect> effect;
    std::vector<HLSLObject*> objects; // attached, not owned, in attachment order
    std::string key;
    bool prepared = false;

    // Every effect in creation order, not owned.
    static inline std::vector<HLSL*> Effects;

private:
    bool BeginEffect();
    void EndEffect();
};
