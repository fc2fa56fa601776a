/*
 * Directs the game by its phase: input, world events and screen events become CustomEvent calls,
 * and the tick adds what depends on time, such as the cursor, the paper shower and the end of the
 * time. The default constructor binds the save, records, settings and world events to this object;
 * the one taking a sound adds what the whole program needs, such as cursors, screen events and the
 * focus listener. Many handlers capture this object, so the destructor has to take them back.
 */
#include "game/Game.h"

#include "audio/Sound.h"
#include "engine/EngineState.h"
#include "engine/Input.h"
#include "engine/MessageLoop.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "game/FrameRenderer.h"
#include "game/NamedEvent.h"
#include "platform/Host.h"
#include "platform/PadButton.h"
#include "platform/VirtualKey.h"
#include "render/Camera.h"
#include "stage/GhostBall.h"
#include "storage/ContentCatalog.h"
#include "ui/GlyphCache.h"
#include "ui/ScreenEvents.h"
#include "ui/StageSelectScreen.h"
#include "ui/TextButtonArrow.h"
#include "world/Pibo.h"

#include <cmath>

Game* Game::Instance = nullptr;

namespace {

struct CursorFile {
    CursorKind kind;
    const char* path;
    int size;
};

// WAIT has no file; LoadCursors takes it from the host.
constexpr CursorFile kCursorFiles[] = {
    {CursorKind::MOUSE_ARROW, "resources/icon/mouse-arrow.ico", 64},
    {CursorKind::MOUSE_HAND, "resources/icon/mouse-hand.ico", 52},
    {CursorKind::HAND_OPEN, "resources/icon/hand-open.ico", 120},
    {CursorKind::HAND_HOLD, "resources/icon/hand-hold.ico", 96},
    {CursorKind::HAND_HOLD_IN_MOVIE, "resources/icon/hand-hold-in-movie.ico", 96},
};

// Counted in ticks that are not frozen: showers fall at 0, 90, 180 and so on, 1.5 seconds apart at
// 60 ticks a second.
constexpr uint32_t kShowerInterval = 90;
constexpr uint64_t kShowerPieces = 50;

} // namespace

Game::Game() {
    objectType = ObjectType::Game;
    inputEnabled = true;
    // A Game made later takes over Instance and the bindings below; the destructor checks for that
    // before letting go of them.
    Instance = this;
    BindSaveInPlay(&saveData);
    BindRecordsInPlay(&records);
    BindSettingsInPlay(&settings);
    RequestCursor(CursorKind::MOUSE_ARROW);
    BindWorldEvents();
    SetSceneRenderer(RenderScene);
}

Game::Game(std::unique_ptr<Sound> sound) : Game() {
    programGame = true;
    // Holds back both the polling of buttons and GoBack until input is allowed again.
    Engine().inputAllowed = false;
    // The heavy face is built into the glyph rasteriser; there is nothing to register.
    LoadCursors();
    ContentCatalog::Create();
    this->sound = std::move(sound);
    BindScreenEvents();
    SetFocusListener([this](bool hasFocus) {
        if (this->sound != nullptr) {
            this->sound->FollowFocus(hasFocus);
        }
    });
}

Game::~Game() {
    // A newer Game may have taken over, and its bindings must survive the end of this one, so each
    // is released only while it still belongs to this object.
    if (Instance == this) {
        Instance = nullptr;
        UnbindWorldEvents();
        SetSceneRenderer(nullptr);
    }
    if (SaveInPlay() == &saveData) {
        BindSaveInPlay(nullptr);
    }
    if (RecordsInPlay() == &records) {
        BindRecordsInPlay(nullptr);
    }
    if (SettingsInPlay() == &settings) {
        BindSettingsInPlay(nullptr);
    }
    if (programGame) {
        SetFocusListener({});
        ResetScreenEvents();
        // The characters were drawn with the device, which goes after the objects.
        ReleaseGlyphCache();
    }
}

void Game::LoadCursors() {
    Host& host = GetHost();
    for (const CursorFile& file : kCursorFiles) {
        cursors[file.kind] = host.LoadCursorFile(file.path, file.size);
    }
    cursors[CursorKind::WAIT] = host.WaitCursor();
}

// Picks an open or closed hand during the stage intro and play; every other phase shows the
// requested cursor.
CursorKind Game::FrameCursor() const {
    if (phase != GamePhase::STAGE_INTRO && phase != GamePhase::PLAYING) {
        return RequestedCursor();
    }
    // The real button, not the input events: the hand closes even while input is not polled.
    if (GetHost().IsKeyDown(vk::LeftButton)) {
        return phase == GamePhase::STAGE_INTRO ? CursorKind::HAND_HOLD_IN_MOVIE : CursorKind::HAND_HOLD;
    }
    return CursorKind::HAND_OPEN;
}

void Game::EventTick(float) {
    if (auto found = cursors.find(FrameCursor()); found != cursors.end()) {
        GetHost().SetCursor(found->second);
    }
    if (programGame) {
        // Out of the way while the keys or the pad drive; back as soon as the mouse moves.
        GetHost().ShowCursor(LastInputDevice() == InputDevice::Mouse);
    }
    PointArrow();
    // The cursor and the arrow above keep working while the game is frozen; tasks, showers and the
    // time check below wait.
    if (IsGameFrozen()) {
        return;
    }
    DrainTasks();
    if (phase == GamePhase::CONGRATULATION) {
        if (congratulationFrames % kShowerInterval == 0) {
            EmitPaperShower(kShowerPieces);
        }
        ++congratulationFrames;
    }
    CheckTimeUp();
}

void Game::PointArrow() {
    if (TextButtonArrow::Instance != nullptr) {
        // Game time, not the system's clock: the wobble is part of the state the ticks make.
        const uint64_t ticks = Window::Instance != nullptr ? Window::Instance->ticksRun : 0;
        // Multiplied before dividing, which keeps the rounding from adding up: 90 ticks give 1500,
        // while 90 * (1000 / 60) would give 1440.
        TextButtonArrow::Instance->Follow(ticks * 1000 / 60);
    }
}

// Because of the rounding up, 0.2 seconds left counts as 1 and the game goes on; at 0 the time is
// over. The phase changes at once so that the event is queued a single time, and as this follows
// the tick's DrainTasks, it waits for a later one.
void Game::CheckTimeUp() {
    if (timer == nullptr || phase == GamePhase::TIME_UP || std::ceil(timer->time) != 0.0f) {
        return;
    }
    AddTask([this] { CustomEvent_TimeUp(); });
    phase = GamePhase::TIME_UP;
}

void Game::EventKeyUp(KeyEvent event) {
    if (event.keyCode == vk::Escape) {
        GoBack();
    }
}

void Game::EventGamepadButtonUp(uint32_t button) {
    // On the pad, B is ignored during play, where only Start pauses; in other phases both go back.
    if (button == pad::Start || (button == pad::B && phase != GamePhase::PLAYING)) {
        GoBack();
    }
}

// Goes one step back from the current phase, with pausing as the step out of play. Phases not
// listed, such as TIME_UP and CONGRATULATION, ignore it.
void Game::GoBack() {
    if (!Engine().inputAllowed) {
        return;
    }
    switch (phase) {
    case GamePhase::TITLE:
        if (StageSelectScreen::IsOpen()) {
            RequestCursor(CursorKind::MOUSE_ARROW);
            GetScreenEvents().closeStageSelect();
        } else {
            CustomEvent_CloseSettingsToTitle();
        }
        break;
    case GamePhase::PLAYING:
        CustomEvent_Pause();
        break;
    case GamePhase::PAUSED:
        CustomEvent_Resume();
        break;
    case GamePhase::PAUSE_SETTINGS:
        CustomEvent_CloseSettingsToPause();
        break;
    default:
        break;
    }
}

void Game::BindWorldEvents() {
    Pibo::reachedGoal.Bind([this] { CustomEvent_StageCleared(); });
    Pibo::playTick.Bind([this] { PlayTick(); });
    Camera::titleMoveEnded.Bind([this] { CustomEvent_TitleCameraMoveEnded(); });
    // A screen event, but bound here, so a Game made without a sound raises pop-coin as well. The
    // name is looked up at each landing, and a missing event is skipped.
    GetScreenEvents().coinLanded.Bind([] {
        if (const NamedEvent* pop = NamedEvent::Find("pop-coin")) {
            pop->Raise();
        }
    });
}

void Game::UnbindWorldEvents() {
    Pibo::reachedGoal.Unbind();
    Pibo::playTick.Unbind();
    Camera::titleMoveEnded.Unbind();
    GetScreenEvents().coinLanded.Unbind();
}

void Game::BindScreenEvents() {
    ScreenEvents& events = GetScreenEvents();
    events.hoveredNewGame.Bind([this](bool hovered) { CustomEvent_Hovered_NewGame(hovered); });
    events.hoveredContinue.Bind([this](bool hovered) { CustomEvent_Hovered_Continue(hovered); });
    events.hoveredStageSelect.Bind([this](uint32_t level) { CustomEvent_Hovered_StageSelect(level); });
    events.startStage.Bind([this] { CustomEvent_StartStage(); });
    events.openSettings.Bind([this] { CustomEvent_OpenSettings(); });
    events.closeSettingsToPause.Bind([this] { CustomEvent_CloseSettingsToPause(); });
    events.closeSettingsToTitle.Bind([this] { CustomEvent_CloseSettingsToTitle(); });
    events.resume.Bind([this] { CustomEvent_Resume(); });
    events.retry.Bind([this] { CustomEvent_Retry(); });
    events.nextGame.Bind([this] { CustomEvent_NextGame(); });
    events.returnToTitle.Bind([this] { CustomEvent_ReturnToTitle(); });
    events.backToTitleScreen.Bind([this] { CustomEvent_BackToTitleScreen(); });
    events.quit.Bind([this] { CustomEvent_Quit(); });
    events.settingsChanged.Bind([this] { ApplySettings(); });
    events.languageChosen.Bind([this](const std::string& code) {
        // Stored before KeepSettings so that it works with the new code; ChooseLanguage takes the
        // settings' language into account at start-up.
        settings.language = code;
        KeepSettings();
    });
}
