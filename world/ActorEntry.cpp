/*
 * Turns a stored actor pattern into an entry with full resource paths and a usable colour. An id
 * is first looked up in the content catalogue, then takes the same route as a pattern given
 * directly.
 */
#include "world/ActorEntry.h"

#include "render/Textures.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"

namespace {

float UnitOrOne(float component) {
    // Out-of-range values become 1 on either side and are not clamped: -0.5 gives 1, not 0.
    return component < 0.0f || component > 1.0f ? 1.0f : component;
}

} // namespace

ActorEntry ResolveActorEntry(const PiboActorPatternDataByte& pattern) {
    ActorEntry entry;
    SetFieldText(entry.id, FieldText(pattern.id));
    entry.type = static_cast<ActorType>(pattern.type);
    entry.cubeType = static_cast<CubeType>(pattern.cubeType);

    const std::string texturePrefix = resourcesFolder + texturesFolder;
    const std::string_view firstTexture = FieldText(pattern.textures[0]);
    // The first name decides for all: if it is empty, the other names are not read.
    if (firstTexture.empty()) {
        if (entry.cubeType == CubeType::COLORED) {
            entry.texturePaths[0] = texturePrefix + "BaseWood.png";
        }
    } else {
        for (size_t i = 0; i < entry.texturePaths.size(); ++i) {
            const std::string_view name = FieldText(pattern.textures[i]);
            // An empty slot repeats the first texture, so one name is enough to cover every slot.
            entry.texturePaths[i] = name.empty() ? entry.texturePaths[0] : texturePrefix + std::string(name);
        }
    }

    const std::string_view xPath = FieldText(pattern.xPath);
    if (!xPath.empty()) {
        entry.modelPath = resourcesFolder + modelsFolder + std::string(xPath);
    }
    const std::string_view xTexture = FieldText(pattern.xTexture);
    if (!xTexture.empty()) {
        entry.modelTexturePath = texturePrefix + std::string(xTexture);
    }

    entry.color = {UnitOrOne(pattern.color[0]), UnitOrOne(pattern.color[1]), UnitOrOne(pattern.color[2]),
                   UnitOrOne(pattern.color[3])};
    return entry;
}

ActorEntry ResolveActorEntry(std::string_view id) {
    if (ContentCatalog::Instance == nullptr) {
        // Without a catalogue a blank pattern is resolved, so the caller still gets an entry.
        return ResolveActorEntry(PiboActorPatternDataByte{});
    }
    return ResolveActorEntry(ContentCatalog::Instance->FindPattern(id));
}

GpuTexture* FindTexture(const std::string& path) {
    // Null when no texture store exists yet.
    return Textures::Instance != nullptr ? Textures::Instance->Get(path) : nullptr;
}
