#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

// What the screens' buttons and the fade ask of the game mode and of other screens. The game mode
// binds each one to its CustomEvent_ operation when it starts; the title, stage-select and
// settings screens bind their own. Raising an event nobody has bound does nothing but say so on
// the debug output.
template <typename... Args> class ScreenEvent {
public:
    explicit constexpr ScreenEvent(std::string_view name) : name(name) {}

    void Bind(std::function<void(Args...)> newHandler) { handler = std::move(newHandler); }
    bool IsBound() const { return static_cast<bool>(handler); }
    void operator()(Args... args) const;

private:
    std::string_view name;
    std::function<void(Args...)> handler;
};

struct ScreenEvents {
    // Game::CustomEvent_... operations.
    ScreenEvent<bool> hoveredNewGame{"Hovered_NewGame"};
    ScreenEvent<bool> hoveredContinue{"Hovered_Continue"};
    ScreenEvent<uint32_t> hoveredStageSelect{"Hovered_StageSelect"};
    ScreenEvent<> startStage{"StartStage"};
    ScreenEvent<> openSettings{"OpenSettings"};
    ScreenEvent<> closeSettingsToPause{"CloseSettingsToPause"};
    ScreenEvent<> closeSettingsToTitle{"CloseSettingsToTitle"};
    ScreenEvent<> resume{"Resume"};
    ScreenEvent<> retry{"Retry"};
    ScreenEvent<> nextGame{"NextGame"};
    ScreenEvent<> returnToTitle{"ReturnToTitle"};
    ScreenEvent<> backToTitleScreen{"BackToTitleScreen"};
    ScreenEvent<> quit{"Quit"};

    // Screen actions.
    ScreenEvent<> openStageSelect{"OpenStageSelect"};   // the title menu slides out, the stage list in
    ScreenEvent<> closeStageSelect{"CloseStageSelect"}; // and back
    ScreenEvent<> volumeDown{"VolumeDown"};
    ScreenEvent<> volumeUp{"VolumeUp"};
};

// The program's one set of screen events.
ScreenEvents& GetScreenEvents();

// Forgets every binding (test teardown).
void ResetScreenEvents();

void ReportUnboundScreenEvent(std::string_view name);

template <typename... Args> void ScreenEvent<Args...>::operator()(Args... args) const {
    if (!handler) {
        ReportUnboundScreenEvent(name);
        return;
    }
    // A copy: the handler may rebind this very event.
    std::function<void(Args...)> running = handler;
    running(args...);
}
