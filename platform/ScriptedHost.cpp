/*
 * Stands in for the machine with plain memory: the test sets input and queues events, and the
 * game's calls read them back or are recorded for the test to check. Key state changes at once,
 * while a KeyPressed event waits in the queue until PollEvent takes it. The clock does not follow
 * real time.
 */
#include "platform/ScriptedHost.h"

#include <utility>

#include <filesystem>

namespace {
class ScriptedCursor : public HostCursor {};

// Guards the 256-entry key array. A code outside it still queues its press event but always reads
// as up.
bool InKeyRange(int32_t virtualKey) {
    return virtualKey >= 0 && virtualKey < 256;
}
} // namespace

void ScriptedHost::Press(int32_t virtualKey) {
    if (InKeyRange(virtualKey)) {
        keys[virtualKey] = true;
    }
    Queue({HostEventType::KeyPressed, virtualKey});
}

void ScriptedHost::Release(int32_t virtualKey) {
    if (InKeyRange(virtualKey)) {
        keys[virtualKey] = false;
    }
}

void ScriptedHost::SetInput(const InputState& state) {
    keys = state.keys;
    cursor = state.cursor;
    gamepad = state.gamepad;
    gamepadConnected = state.gamepadConnected;
}

// The key is up again before the game can look, so only the queued event tells of the press.
void ScriptedHost::Tap(int32_t virtualKey) {
    Press(virtualKey);
    Release(virtualKey);
}

bool ScriptedHost::PollEvent(HostEvent& event) {
    if (events.empty()) {
        return false;
    }
    event = events.front();
    events.pop_front();
    return true;
}

bool ScriptedHost::IsKeyDown(int32_t virtualKey) {
    return InKeyRange(virtualKey) && keys[virtualKey];
}

uint32_t ScriptedHost::GetGamepadState(GamepadState& state) {
    if (!gamepadConnected) {
        return kGamepadNotConnected;
    }
    state = gamepad;
    return kGamepadOk;
}

void ScriptedHost::SleepUntil(int64_t deadline) {
    // From 40, a deadline of 100 with a wakeDelay of 5 sets the clock to 105; a deadline already
    // reached leaves it alone.
    if (now < deadline) {
        now = deadline + wakeDelay;
    }
}

HostCursor* ScriptedHost::LoadCursorFile(const std::string& path, int size) {
    if (!std::filesystem::is_regular_file(path)) {
        return nullptr;
    }
    loadedCursors.push_back(path + ":" + std::to_string(size));
    cursors.push_back(std::make_unique<ScriptedCursor>());
    return cursors.back().get();
}

HostCursor* ScriptedHost::WaitCursor() {
    static ScriptedCursor wait;
    return &wait;
}

void ScriptedHost::SetCursor(HostCursor* cursor) {
    if (cursor != nullptr) {
        shownCursor = cursor;
    }
}

void ScriptedHost::SetViewport(int32_t x, int32_t y, uint32_t width, uint32_t height) {
    deviceCalls.push_back("SetViewport");
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = static_cast<int32_t>(width);
    viewport[3] = static_cast<int32_t>(height);
}

void ScriptedHost::Clear(uint32_t argb, float, uint8_t) {
    deviceCalls.push_back("Clear");
    clearColor = argb;
}

bool ScriptedHost::BeginScene() {
    deviceCalls.push_back("BeginScene");
    return beginSceneSucceeds;
}

void ScriptedHost::EndScene() {
    deviceCalls.push_back("EndScene");
}

void ScriptedHost::Present() {
    if (capture) {
        // The request is emptied before the receiver runs, so it is served once and the receiver
        // can ask for the following frame.
        std::exchange(capture, nullptr)(Image(clientSize.width, clientSize.height, clearColor));
    }
    deviceCalls.push_back("Present");
    ++presentCount;
    now += frameStep;
    // Runs last, so the hook sees this frame already counted and the clock moved on.
    if (onPresent) {
        onPresent();
    }
}
