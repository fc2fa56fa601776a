#pragma once
#include <cstddef>
#include <cstdint>

// One placed actor of a level file (100 bytes, little-endian, binary32 floats).
struct ActorSaveData {
    char name[32]; // catalogue id giving the actor its look
    uint8_t type;  // ActorType
    uint8_t padding[3];
    float localMatrix[16]; // row-major, row vectors: translation in m41 m42 m43; relative to the board
};

static_assert(sizeof(ActorSaveData) == 100);
static_assert(offsetof(ActorSaveData, name) == 0);
static_assert(offsetof(ActorSaveData, type) == 32);
static_assert(offsetof(ActorSaveData, padding) == 33);
static_assert(offsetof(ActorSaveData, localMatrix) == 36);
