/*
 * Loads the game as a queue of tasks, which EventTick takes one at a time. Their order matters:
 * the save comes first because the world and the level depend on it, and the level needs the stage
 * that BuildWorld makes.
 */
#include "game/Game.h"

#include "audio/Sound.h"
#include "game/EffectFiles.h"
#include "game/GameWorld.h"
#include "game/NamedEvent.h"
#include "render/HLSL.h"
#include "stage/Stage.h"
#include "ui/Canvas_FadeAnimation.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/DebugText.h"
#include "ui/HorizonMeter.h"
#include "ui/MenuNavigator.h"
#include "ui/StageSelectScreen.h"
#include "ui/TextButtonArrow.h"
#include "ui/TitleScreen.h"

void Game::EventBeginPlay() {
    // A bare game mode queues nothing and stays as constructed.
    if (programGame) {
        QueueStartUp();
    }
}

// One step per frame, so the window keeps presenting (with the wait cursor) while the game loads.
void Game::QueueStartUp() {
    RequestCursor(CursorKind::WAIT);
    AddTask([this] {
        // Without a file the volume starts at 80.
        LoadSaveData(saveData, savePath);
        LoadRecordsFile();
        LoadSettingsFile();
        // The part volumes are in place before the last task plays the first music.
        ApplySettings();
        // The title opens on the saved stage, so hovering over Continue then has nothing to load.
        shownLevel = saveData.stage;
        if (sound != nullptr) {
            sound->SetVolume(static_cast<float>(saveData.volume) * 0.01f);
        }
    });
    AddTask([] {
        for (const EffectFile& file : kEffectFiles) {
            new HLSL(file.path, file.key);
        }
    });
    AddTask([this] {
        BuildWorld(*this, saveData);
        HorizonMeter::Get();
        TitleScreen::Get()->Show();
        // Black at first; its opening lets the player in.
        Canvas_FadeAnimation::Get();
    });
    AddTask([this] {
        if (Stage::Instance != nullptr) {
            Stage::Instance->LoadLevel(saveData.stage);
        }
    });
    AddTask([] {
        HorizonMeter::Get();
        TitleScreen::Get()->Show();
        StageSelectScreen::Get()->Hide();
        new TextButtonArrow();
        new MenuNavigator();
    });
    AddTask([] {
        // Whoever raises "pop-coin" needs no link to the info board; the handler looks the board
        // up when it runs.
        NamedEvent::Create("pop-coin")->handlers.push_back([] { Canvas_InfoBoard::Get()->coinPop = 0.0f; });
    });
    AddTask([this] { RequestCursor(CursorKind::MOUSE_ARROW); });
    AddTask([this] {
        if (sound != nullptr) {
            sound->PlayMusic(Sound::kTitleMusic);
        }
        new DebugText();
        // Comes last, when both the ball and its level exist.
        RespawnBall();
    });
}
