#pragma once
#include "base/Math.h"
#include "platform/GpuDevice.h"

#include <memory>
#include <string>

class Effect;
class HLSL;

// Base of every drawn class: its effect, the common shader inputs, and the three operations the
// effect's draw protocol calls (see HLSL).
class HLSLObject {
public:
    HLSLObject() = default;
    // Leaves the effect's list, so list draws never reach a destroyed object.
    virtual ~HLSLObject();
    HLSLObject(const HLSLObject&) = delete;
    HLSLObject& operator=(const HLSLObject&) = delete;

    // Once per effect, on the first object it draws.
    virtual void InitEffect(Effect* drawing);
    // This object's parameters, before each draw.
    virtual void SetEffectParameters(Effect* drawing) = 0;
    // The draw calls; false stops a list draw after this object.
    virtual bool Draw(Effect* drawing) = 0;

    // Joins the objects of the effect registered under key and takes its effect; an effect not
    // registered yet leaves effect null and the object in no list.
    void AttachEffect(const std::string& key);

    // Identity world, the device's view and projection; sets all three on the object's effect.
    void SetCameraMatrices();

    Effect* effect = nullptr; // not owned
    Matrix matWorld = kZeroMatrix;
    Matrix matView = kZeroMatrix;
    Matrix matProj = kZeroMatrix;
    std::shared_ptr<GpuTexture> texture; // "tex_Diffuse" for the classes that use it
    Vector4 mulColor;
    Vector4 lightColor;

private:
    friend class HLSL;
    static inline const Matrix kZeroMatrix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    HLSL* attachedTo = nullptr;
};
