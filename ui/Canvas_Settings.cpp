#include "ui/Canvas_Settings.h"

#include "audio/Sound.h"
#include "platform/GlyphRasterizer.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "ui/FontGui.h"
#include "ui/Gui_RadioButton.h"
#include "ui/MenuTextButtons.h"
#include "ui/PanelGui.h"
#include "ui/ScreenEvents.h"
#include "ui/Translation.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int32_t kAssistLevels = 3;
constexpr int32_t kGhostGroup = 1; // the assist row is group 0
constexpr int32_t kLanguageGroup = 2;
constexpr float kLanguageRowY = 42.0f;
// The row has room for this many languages; a catalogue beyond them is still chosen by its code.
constexpr size_t kLanguageChoices = 3;
constexpr int32_t kGaugeSegments = 10;
constexpr int32_t kVolumeStep = 10;
constexpr int32_t kMaxVolume = 100;
constexpr Vector4 kWhite{1, 1, 1, 1};
constexpr float kUnlitAlpha = 128.0f / 255.0f;
const char* const kArrowStrokes[] = {"arrow-base", "arrow-up-0", "arrow-up-1"};

// A row's name ends at 36 %; a choice's name runs from its button to the next button.
constexpr int32_t kRowNameRoom = 640;
constexpr int32_t kChoiceRoom = 270;

FontGui* Caption(FontGui::Caption text, float percentX, float percentY, int32_t alignment) {
    auto* caption = new FontGui(std::move(text), percentX, percentY, 64, alignment, false, kHeavyFaceName);
    caption->room = alignment == 0 ? kRowNameRoom : kChoiceRoom;
    return caption;
}

FontGui* Caption(const char* original, float percentX, float percentY, int32_t alignment) {
    return Caption(Translated(original), percentX, percentY, alignment);
}

// The n-th choice of a row: its button at 40 %, 60 % or 80 %, its name 6 % further right.
float ChoiceX(size_t n) {
    return 40.0f + 20.0f * static_cast<float>(n);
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
    AddGui(Caption(N_("アシストモード :"), 36, 30, 0), "assist-text");
    AddGui(new Gui_RadioButton(40, 30), "assist-level-btn-0");
    AddGui(Caption(N_("なし"), 46, 30, 2), "assist-text-none");
    AddGui(new Gui_RadioButton(60, 30), "assist-level-btn-1");
    AddGui(Caption(N_("レベル1"), 66, 30, 2), "assist-text-level-1");
    AddGui(new Gui_RadioButton(80, 30), "assist-level-btn-2");
    AddGui(Caption(N_("レベル2"), 86, 30, 2), "assist-text-level-2");
    AddLanguageRow();
    AddGui(Caption(N_("音量 :"), 36, 55, 0), "assist-text");
    AddGui(new MenuRowButton(VolumeDownButton), "volume-down-btn");
    AddGui(new MenuRowButton(VolumeUpButton), "volume-up-btn");
    for (int32_t k = 0; k < kGaugeSegments; ++k) {
        AddGui(new PanelGui(44.0f + 4.0f * static_cast<float>(k), 55, 48, 24, kWhite, 0, 8.0f),
               fmt::format("volume-{}", k));
    }
    const uint8_t volume = SaveInPlay() != nullptr ? SaveInPlay()->volume : 0;
    AddGui(new FontGui(fmt::format("{}", volume), 61, 50, 82, 1, false, kHeavyFaceName), "current-volume");
    AddGui(Caption(N_("ゴースト :"), 36, 68, 0), "ghost-text");
    ghostOn = new Gui_RadioButton(40, 68, kGhostGroup);
    AddGui(ghostOn, "ghost-btn-on");
    AddGui(Caption(N_("あり"), 46, 68, 2), "ghost-text-on");
    ghostOff = new Gui_RadioButton(60, 68, kGhostGroup);
    AddGui(ghostOff, "ghost-btn-off");
    AddGui(Caption(N_("なし"), 66, 68, 2), "ghost-text-off");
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

void Canvas_Settings::AddLanguageRow() {
    AddGui(Caption(N_("言語 :"), 36, kLanguageRowY, 0), "language-text");
    const std::vector<LanguageChoice>& available = AvailableLanguages();
    for (size_t n = 0; n < available.size() && n < kLanguageChoices; ++n) {
        auto* button = new Gui_RadioButton(ChoiceX(n), kLanguageRowY, kLanguageGroup);
        AddGui(button, fmt::format("language-btn-{}", available[n].code));
        // Each language is named in itself, whichever is shown.
        const std::string name = available[n].name;
        AddGui(Caption([name] { return name; }, ChoiceX(n) + 6.0f, kLanguageRowY, 2),
               fmt::format("language-text-{}", available[n].code));
        languageButtons.push_back({available[n].code, button});
    }
    for (const auto& [code, button] : languageButtons) {
        if (code == ShownLanguage()) {
            SelectFromTheStart(button);
        }
        AddGui(button->dot, fmt::format("language-btn-radio-{}", code));
    }
}

void Canvas_Settings::FollowLanguageButtons() {
    for (const auto& [code, button] : languageButtons) {
        if (button->selected && code != ShownLanguage() && ShowLanguage(code)) {
            GetScreenEvents().languageChosen(code);
        }
    }
}

void Canvas_Settings::EventTick(float seconds) {
    Canvas::EventTick(seconds);
    FollowLanguageButtons();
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
