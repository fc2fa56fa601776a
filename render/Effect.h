#pragma once
#include "base/Math.h"
#include "platform/GpuDevice.h"
#include "render/EffectSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A compiled effect: named parameters and techniques of one pass each, drawn through the device.
// Parameter values live here until BeginPass (all of them) or CommitChanges (those changed since)
// hand them to the program; the first 2D texture parameter is also bound to texture stage 0 then,
// where a drawable may replace it for its own draw calls.
class Effect {
public:
    // Null, with the reason in error, when the file is missing, malformed or does not compile.
    static std::unique_ptr<Effect> CreateFromFile(const std::string& path, std::string& error);
    static std::unique_ptr<Effect> Create(const EffectSource& source, std::string& error);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Selects the technique by name for the next Begin; the first one is selected at creation.
    bool SetTechnique(std::string_view name);

    bool Begin(uint32_t* passCount);
    bool BeginPass(uint32_t pass);
    bool CommitChanges();
    bool EndPass();
    bool End();

    // False when the effect has no parameter of that name and kind (bool and int mix freely).
    bool SetMatrix(std::string_view name, const Matrix& value);
    bool SetVector(std::string_view name, const Vector4& value);
    bool SetFloat(std::string_view name, float value);
    bool SetInt(std::string_view name, int32_t value);
    bool SetBool(std::string_view name, bool value);
    bool SetTexture(std::string_view name, GpuTexture* texture);

private:
    struct Param {
        EffectParamDecl decl;
        std::array<float, 16> values{};
        std::weak_ptr<GpuTexture> texture;
        bool dirty = true;
        std::vector<int32_t> locations; // per technique
    };
    struct Technique {
        std::string name;
        std::unique_ptr<GpuProgram> program;
    };

    Effect() = default;
    Param* Find(std::string_view name, EffectParamKind kind);
    void Push(Param& param);

    std::vector<Param> params;
    std::vector<Technique> techniques;
    size_t selected = 0;     // technique for the next Begin
    size_t active = 0;       // technique since Begin
    Param* stage0 = nullptr; // the first 2D texture parameter
    bool begun = false;
    bool inPass = false;
};
