#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Our effect file format (".glfx"): GLSL stages wrapped in a few directives.
//
//   // comment lines and blank lines may stand anywhere outside stage code
//   @param matrix mat_World              kinds: matrix vector float int bool texture2d texturecube
//   @param vector mulColor = 1 1 1 1     optional initial value (numbers; true/false for bool)
//   @common                              GLSL shared by every stage that follows (helpers)
//   @technique Main                      one pass per technique
//   @vertex                              GLSL: void main() writes gl_Position in the game's
//   @fragment                            clip space (depth 0..1); declares its own `out vec4`
//
// Every parameter becomes a uniform of the same name in both stages. The vertex stage also gets
// the attributes in_Position (vec3), in_Normal (vec3) and in_TexCoord (vec2); both stages see the
// device state device_Texture0 (sampler2D, texture stage 0), device_MaterialDiffuse, _Ambient,
// _Specular, _Emissive (vec4) and device_MaterialPower (float).

enum class EffectParamKind { Matrix, Vector, Float, Int, Bool, Texture2D, TextureCube };

struct EffectParamDecl {
    std::string name;
    EffectParamKind kind = EffectParamKind::Float;
    std::array<float, 16> initial{}; // matrices row by row; vectors use the first four
};

struct EffectTechniqueSource {
    std::string name;
    std::string vertex;   // complete GLSL program text, ready to compile
    std::string fragment; // complete GLSL program text, ready to compile
};

struct EffectSource {
    std::vector<EffectParamDecl> params;
    std::vector<EffectTechniqueSource> techniques;
};

// Parses the text and builds each technique's GLSL; empty, with "line N: reason" in error, when
// the text does not follow the format.
std::optional<EffectSource> ParseEffectSource(std::string_view text, std::string& error);

bool IsTextureKind(EffectParamKind kind);
