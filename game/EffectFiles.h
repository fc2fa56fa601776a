#pragma once

// The effects the start-up loads, in its order: each file and the key drawables find it by.
struct EffectFile {
    const char* path;
    const char* key;
};

inline constexpr EffectFile kEffectFiles[] = {
    {"resources/shader/DayNightCycleSkyBox.glfx", "SKYBOX"},
    {"resources/shader/Actor.glfx", "ACTOR"},
    {"resources/shader/Pibo.glfx", "PIBO"},
    {"resources/shader/GuiDefault.glfx", "GUI-DEFAULT"},
    {"resources/shader/GuiPanel.glfx", "GUI-PANEL"},
};
