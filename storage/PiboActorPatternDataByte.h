#pragma once
#include <cstddef>
#include <cstdint>

// One catalogue pattern: the look of the actors whose level records name its id.
// The in-memory image is the file image (308 bytes, little-endian, binary32 floats).
struct PiboActorPatternDataByte {
    char id[32];
    uint8_t type;     // ActorType
    uint8_t cubeType; // CubeType
    char textures[6][32];
    char xPath[32];
    char xTexture[32];
    uint8_t padding[2];
    float color[4]; // r, g, b, a
};

static_assert(sizeof(PiboActorPatternDataByte) == 308);
static_assert(offsetof(PiboActorPatternDataByte, id) == 0);
static_assert(offsetof(PiboActorPatternDataByte, type) == 32);
static_assert(offsetof(PiboActorPatternDataByte, cubeType) == 33);
static_assert(offsetof(PiboActorPatternDataByte, textures) == 34);
static_assert(offsetof(PiboActorPatternDataByte, xPath) == 226);
static_assert(offsetof(PiboActorPatternDataByte, xTexture) == 258);
static_assert(offsetof(PiboActorPatternDataByte, padding) == 290);
static_assert(offsetof(PiboActorPatternDataByte, color) == 292);
