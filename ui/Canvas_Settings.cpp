#include "ui/Canvas_Settings.h"

#include "audio/Sound.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "ui/FontGui.h"
#include "ui/Gui_RadioButton.h"
#include "ui/MenuTextButtons.h"
#include "ui/PanelGui.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int32_t kAssistLevels = 3;
constexpr int32_t kGhostGroup = 1; // the assist row is group 0
constexpr int32_t kGaugeSegments = 10;
constexpr int32_t kVolumeStep = 10;
constexpr int32_t kMaxVolume = 100;
constexpr Vector4 kWhite{1, 1, 1, 1};
constexpr float kUnlitAlpha = 128.0f / 255.0f;
const char* const kArrowStrokes[] = {"arrow-base", "arrow-up-0", "arrow-up-1"};

FontGui* Caption(const char* text, float percentX, float percentY, int32_t alignment) {
    return new FontGui(Sjis(text), percentX, percentY, 64, alignment, false, kHeavyFaceName);
}

PanelGui* Stroke(float percentX, float percentY, int32_t length, float degrees) {
    auto* stroke = new PanelGui(percentX, percentY, length, 6, kWhite, 1, 0.0f);
    stroke->rotation = degrees;
    return stroke;
}

// Selected as the screen opens, its dot already grown.
void SelectFromTheStart(Gui_RadioButton* button) {
    button->selected = true;
    button->inputEnabled = false;
    button->dot->scale = button->dot->baseScale;
}

void SetVolume(uint8_t (*step)(uint8_t)) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    SaveData* save = SaveInPlay();
    if (save == nullptr) {
        return;
    }
    save->volume = step(save->volume);
    if (Sound::Instance != nullptr) {
        Sound::Instance->SetVolume(static_cast<float>(save->volume) * 0.01f);
    }
}

} // namespace

uint8_t VolumeAfterDown(uint8_t volume) {
    return static_cast<uint8_t>(std::clamp(volume - kVolumeStep, 0, kMaxVolume));
}

uint8_t VolumeAfterUp(uint8_t volume) {
    return static_cast<uint8_t>(volume <= kMaxVolume - kVolumeStep ? volume + kVolumeStep : kMaxVolume);
}

Canvas_Settings::Canvas_Settings() {
    AddGui(new PanelGui(50, 50, 1920, 1080, {0, 0, 0, 128.0f / 255.0f}, 0, 0.0f), "back");
    AddGui(Caption("アシストモード :", 36, 30, 0), "assist-text");
    AddGui(new Gui_RadioButton(40, 30), "assist-level-btn-0");
    AddGui(Caption("なし", 46, 30, 2), "assist-text-none");
    AddGui(new Gui_RadioButton(60, 30), "assist-level-btn-1");
    AddGui(Caption("レベル1", 66, 30, 2), "assist-text-level-1");
    AddGui(new Gui_RadioButton(80, 30), "assist-level-btn-2");
    AddGui(Caption("レベル2", 86, 30, 2), "assist-text-level-2");
    AddGui(Caption("音量 :", 36, 55, 0), "assist-text");
    AddGui(new MenuRowButton(VolumeDownButton), "volume-down-btn");
    AddGui(new MenuRowButton(VolumeUpButton), "volume-up-btn");
    for (int32_t k = 0; k < kGaugeSegments; ++k) {
        AddGui(new PanelGui(44.0f + 4.0f * static_cast<float>(k), 55, 48, 24, kWhite, 0, 8.0f),
               fmt::format("volume-{}", k));
    }
    const uint8_t volume = SaveInPlay() != nullptr ? SaveInPlay()->volume : 0;
    AddGui(new FontGui(fmt::format("{}", volume), 61, 50, 82, 1, false, kHeavyFaceName), "current-volume");
    AddGui(Caption("ゴースト :", 36, 68, 0), "ghost-text");
    ghostOn = new Gui_RadioButton(40, 68, kGhostGroup);
    AddGui(ghostOn, "ghost-btn-on");
    AddGui(Caption("あり", 46, 68, 2), "ghost-text-on");
    ghostOff = new Gui_RadioButton(60, 68, kGhostGroup);
    AddGui(ghostOff, "ghost-btn-off");
    AddGui(Caption("なし", 66, 68, 2), "ghost-text-off");
    AddGui(Stroke(47.5f, 81, 32, 0), "arrow-base");
    AddGui(Stroke(47, 80.3f, 24, -45), "arrow-up-0");
    AddGui(Stroke(47, 81.7f, 24, 45), "arrow-up-1");
    AddGui(new MenuRowButton(Text_BackToPauseMenu), "text-Back");

    for (int32_t level = 0; level < kAssistLevels; ++level) {
        radioButtons.push_back(GetGui<Gui_RadioButton>(fmt::format("assist-level-btn-{}", level)));
    }
    // A damaged save file may hold a level without a button: then none is selected.
    const uint8_t assistLevel = SaveInPlay() != nullptr ? SaveInPlay()->assistLevel : 0;
    if (assistLevel < kAssistLevels) {
        SelectFromTheStart(radioButtons[assistLevel]);
    }
    for (int32_t level = 0; level < kAssistLevels; ++level) {
        AddGui(radioButtons[size_t(level)]->dot, fmt::format("assist-level-btn-radio-{}", level));
    }
    SelectFromTheStart(RecordsInPlay() == nullptr || RecordsInPlay()->ghost ? ghostOn : ghostOff);
    AddGui(ghostOn->dot, "ghost-btn-radio-on");
    AddGui(ghostOff->dot, "ghost-btn-radio-off");
    FontGui* back = GetGui<FontGui>("text-Back");
    back->isButton = true;
    back->inputEnabled = true;

    GetScreenEvents().volumeDown.Bind([] { SetVolume(VolumeAfterDown); });
    GetScreenEvents().volumeUp.Bind([] { SetVolume(VolumeAfterUp); });
}

void Canvas_Settings::EventTick(float seconds) {
    Canvas::EventTick(seconds);
    SaveData* save = SaveInPlay();
    if (save == nullptr) {
        return;
    }
    for (size_t level = 0; level < radioButtons.size(); ++level) {
        if (radioButtons[level]->selected) {
            save->assistLevel = static_cast<uint8_t>(level);
        }
    }
    if (Records* records = RecordsInPlay(); records != nullptr && ghostOn->selected != ghostOff->selected) {
        records->ghost = ghostOn->selected;
    }
    // The drawn arrow brightens with the hovered "戻る".
    const Vector4 backColor = GetGui<FontGui>("text-Back")->color;
    for (const char* stroke : kArrowStrokes) {
        GetGui<Gui>(stroke)->color = backColor;
    }
    GetGui<FontGui>("current-volume")->SetText(fmt::format("{}", save->volume));
    for (int32_t k = 0; k < kGaugeSegments; ++k) {
        const bool lit = save->volume >= kVolumeStep * (k + 1);
        GetGui<Gui>(fmt::format("volume-{}", k))->color = {1, 1, 1, lit ? 1.0f : kUnlitAlpha};
    }
    GetGui<FontGui>("volume-down-btn")->buttonEnabled = save->volume != 0;
    GetGui<FontGui>("volume-up-btn")->buttonEnabled = save->volume < kMaxVolume;
}
