/*
 * Hands out the engine state's light colour by reference, for reading and writing.
 */
#include "render/LightColor.h"

#include "engine/EngineState.h"

Vector4& GlobalLightColor() {
    return Engine().Held<GlobalLight>().color;
}
