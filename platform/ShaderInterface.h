#pragma once
#include <cstdint>

// What every compiled program shares with the device: the vertex attribute slots the vertex
// formats feed, and the uniforms through which the device hands its own state to the shaders.
constexpr uint32_t kAttributePosition = 0; // vec3 in_Position
constexpr uint32_t kAttributeNormal = 1;   // vec3 in_Normal
constexpr uint32_t kAttributeTexCoord = 2; // vec2 in_TexCoord

constexpr const char* kUniformTexture0 = "device_Texture0"; // sampler2D: texture stage 0
constexpr const char* kUniformMaterialDiffuse = "device_MaterialDiffuse";
constexpr const char* kUniformMaterialAmbient = "device_MaterialAmbient";
constexpr const char* kUniformMaterialSpecular = "device_MaterialSpecular";
constexpr const char* kUniformMaterialEmissive = "device_MaterialEmissive";
constexpr const char* kUniformMaterialPower = "device_MaterialPower";
