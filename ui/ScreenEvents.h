#pragma once
#include "engine/BoundEvent.h"

#include <cstdint>
#include <string>

// What the screens' buttons, the fade and the HUD ask of the game mode and of other screens. The
// game mode binds each one to its CustomEvent_ operation or named event when it starts; the title,
// stage-select and settings screens bind their own.
struct ScreenEvents {
    // Game::CustomEvent_... operations.
    BoundEvent<bool> hoveredNewGame{"Hovered_NewGame"};
    BoundEvent<bool> hoveredContinue{"Hovered_Continue"};
    BoundEvent<uint32_t> hoveredStageSelect{"Hovered_StageSelect"};
    BoundEvent<> startStage{"StartStage"};
    BoundEvent<> openSettings{"OpenSettings"};
    BoundEvent<> closeSettingsToPause{"CloseSettingsToPause"};
    BoundEvent<> closeSettingsToTitle{"CloseSettingsToTitle"};
    BoundEvent<> resume{"Resume"};
    BoundEvent<> retry{"Retry"};
    BoundEvent<> nextGame{"NextGame"};
    BoundEvent<> returnToTitle{"ReturnToTitle"};
    BoundEvent<> backToTitleScreen{"BackToTitleScreen"};
    BoundEvent<> quit{"Quit"};

    // The game mode's named event "pop-coin": the HUD coin has dropped onto the info board.
    BoundEvent<> coinLanded{"CoinLanded"};

    // Screen actions.
    BoundEvent<> openStageSelect{"OpenStageSelect"};   // the title menu slides out, the stage list in
    BoundEvent<> closeStageSelect{"CloseStageSelect"}; // and back
    // The player chose the language with this code in the settings; it is shown already.
    BoundEvent<std::string> languageChosen{"LanguageChosen"};
    // A settings row changed the settings in play; the game applies them.
    BoundEvent<> settingsChanged{"SettingsChanged"};
};

// The program's one set of screen events, kept in the engine state.
ScreenEvents& GetScreenEvents();

// Forgets every binding (the program's game mode, when it ends).
void ResetScreenEvents();
