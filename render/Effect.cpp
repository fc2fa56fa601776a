/*
 * Builds GPU programs from a parsed effect source and feeds them named parameter values at draw
 * time. Setters only store a value and mark it dirty; Push is the one place that hands values to a
 * program. Calls nest as Begin, BeginPass, setters with CommitChanges, EndPass, End, and a call
 * out of that order returns false and changes nothing. Programs and uniform locations are both
 * indexed by technique, so the index fixed in Begin selects the two together.
 */
#include "render/Effect.h"

#include "base/Utf8Path.h"
#include "base/WholeFile.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<Effect> Effect::CreateFromFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(Utf8Path(path), bytes) != WholeFileRead::Done) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<EffectSource> source = ParseEffectSource(text, error);
    if (!source) {
        return nullptr;
    }
    return Create(*source, error);
}

std::unique_ptr<Effect> Effect::Create(const EffectSource& source, std::string& error) {
    std::unique_ptr<Effect> effect(new Effect());
    for (const EffectTechniqueSource& t : source.techniques) {
        std::string log;
        std::unique_ptr<GpuProgram> program = GetDevice().CreateProgram(t.vertex, t.fragment, log);
        if (!program) {
            // The program's log is put behind the technique name, and the half-built effect is
            // dropped with the programs it already holds.
            error = "technique " + t.name + ": " + log;
            return nullptr;
        }
        effect->techniques.push_back({t.name, std::move(program)});
    }
    // Programs come first because each parameter looks up its uniform in every one of them:
    // locations[i] belongs to techniques[i], so an effect with two techniques stores two locations
    // per parameter.
    for (const EffectParamDecl& decl : source.params) {
        Param param;
        param.decl = decl;
        param.values = decl.initial;
        for (const Technique& t : effect->techniques) {
            param.locations.push_back(t.program->UniformLocation(decl.name));
        }
        effect->params.push_back(std::move(param));
    }
    // stage0 points into params, so it is set only once the vector has stopped growing; a pointer
    // taken earlier would dangle after a reallocation. It stays null without a 2D texture
    // parameter.
    for (Param& param : effect->params) {
        if (param.decl.kind == EffectParamKind::Texture2D) {
            effect->stage0 = &param;
            break;
        }
    }
    return effect;
}

Effect::~Effect() {
    if (!HasDevice()) {
        return;
    }
    // This body runs before the members are destroyed, so a program still in use is unbound while
    // it exists.
    for (const Technique& t : techniques) {
        if (GetDevice().CurrentProgram() == t.program.get()) {
            GetDevice().UseProgram(nullptr);
        }
    }
}

bool Effect::SetTechnique(std::string_view name) {
    for (size_t i = 0; i < techniques.size(); ++i) {
        if (techniques[i].name == name) {
            // Only selected changes, so a call between Begin and End leaves the running technique
            // alone. An unknown name keeps the earlier selection.
            selected = i;
            return true;
        }
    }
    return false;
}

bool Effect::Begin(uint32_t* passCount) {
    if (begun) {
        return false;
    }
    begun = true;
    active = selected;
    if (passCount != nullptr) {
        *passCount = 1;
    }
    return true;
}

bool Effect::BeginPass(uint32_t pass) {
    if (!begun || inPass || pass != 0) {
        return false;
    }
    inPass = true;
    GetDevice().UseProgram(techniques[active].program.get());
    // Values go out whether dirty or not. The dirty flag is shared by all techniques, so a cleared
    // one may only mean that another technique's program received the value.
    for (Param& param : params) {
        Push(param);
    }
    return true;
}

bool Effect::CommitChanges() {
    if (!inPass) {
        return false;
    }
    for (Param& param : params) {
        if (param.dirty) {
            Push(param);
        }
    }
    return true;
}

bool Effect::EndPass() {
    if (!inPass) {
        return false;
    }
    inPass = false;
    GetDevice().UseProgram(nullptr);
    return true;
}

bool Effect::End() {
    if (!begun || inPass) {
        return false;
    }
    begun = false;
    return true;
}

// The first parameter with the name decides: if its kind does not fit, the result is null and the
// search ends. Int and Bool fit each other because both keep their value as a float in values[0].
Effect::Param* Effect::Find(std::string_view name, EffectParamKind kind) {
    const auto compatible = [kind](EffectParamKind declared) {
        const auto integral = [](EffectParamKind k) {
            return k == EffectParamKind::Int || k == EffectParamKind::Bool;
        };
        return declared == kind || (integral(declared) && integral(kind));
    };
    for (Param& param : params) {
        if (param.decl.name == name) {
            return compatible(param.decl.kind) ? &param : nullptr;
        }
    }
    return nullptr;
}

void Effect::Push(Param& param) {
    param.dirty = false;
    GpuProgram& program = *techniques[active].program;
    const int32_t location = param.locations[active];
    const auto& v = param.values;
    switch (param.decl.kind) {
    case EffectParamKind::Matrix: {
        Matrix m;
        std::memcpy(m.m, v.data(), sizeof(m.m));
        program.SetMatrix(location, m);
        break;
    }
    case EffectParamKind::Vector:
        program.SetVector(location, {v[0], v[1], v[2], v[3]});
        break;
    case EffectParamKind::Float:
        program.SetFloat(location, v[0]);
        break;
    case EffectParamKind::Int:
    case EffectParamKind::Bool:
        // Integers are stored as floats, which hold whole numbers exactly up to 16777216 in
        // magnitude.
        program.SetInt(location, int32_t(v[0]));
        break;
    case EffectParamKind::Texture2D:
    case EffectParamKind::TextureCube:
        // The weak reference yields null once the texture is gone, so a destroyed texture is
        // passed on as no texture.
        program.SetTexture(location, param.texture.lock().get());
        if (&param == stage0) {
            GetDevice().SetTexture(0, param.texture.lock().get());
        }
        break;
    }
}

bool Effect::SetMatrix(std::string_view name, const Matrix& value) {
    Param* param = Find(name, EffectParamKind::Matrix);
    if (param == nullptr) {
        return false;
    }
    std::memcpy(param->values.data(), value.m, sizeof(value.m));
    param->dirty = true;
    return true;
}

bool Effect::SetVector(std::string_view name, const Vector4& value) {
    Param* param = Find(name, EffectParamKind::Vector);
    if (param == nullptr) {
        return false;
    }
    param->values[0] = value.x;
    param->values[1] = value.y;
    param->values[2] = value.z;
    param->values[3] = value.w;
    param->dirty = true;
    return true;
}

bool Effect::SetFloat(std::string_view name, float value) {
    Param* param = Find(name, EffectParamKind::Float);
    if (param == nullptr) {
        return false;
    }
    param->values[0] = value;
    param->dirty = true;
    return true;
}

bool Effect::SetInt(std::string_view name, int32_t value) {
    Param* param = Find(name, EffectParamKind::Int);
    if (param == nullptr) {
        return false;
    }
    param->values[0] = float(value);
    param->dirty = true;
    return true;
}

bool Effect::SetBool(std::string_view name, bool value) {
    return SetInt(name, value ? 1 : 0);
}

// Accepts a 2D or a cube parameter, which Find cannot do in one call because it takes a single
// kind.
bool Effect::SetTexture(std::string_view name, GpuTexture* texture) {
    Param* param = nullptr;
    for (Param& p : params) {
        if (p.decl.name == name && IsTextureKind(p.decl.kind)) {
            param = &p;
        }
    }
    if (param == nullptr) {
        return false;
    }
    // Only a weak reference is kept, so the caller must keep the texture alive until it is drawn.
    // Null clears the parameter.
    param->texture = texture != nullptr ? texture->weak_from_this() : std::weak_ptr<GpuTexture>();
    param->dirty = true;
    return true;
}
