#pragma once
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/MessageLoop.h"
#include "engine/Window.h"
#include "platform/ScriptedHost.h"
#include "storage/VC_Obj.h"
#include "support/HostWindow.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A window record on a scripted host, with focus and input allowed; the engine state is reset afterwards.
class EngineTest : public ::testing::Test, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        window.hasFocus = true;
        Engine().inputAllowed = true;
    }
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
    }
    // Like the message loop: every pending event, then one frame.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            HostEvent event;
            while (host.PollEvent(event)) {
                HandleHostEvent(event);
            }
            window.Frame();
        }
    }

    std::vector<std::string> log; // shared by the test's Recorders, which outlive the test body
};

// Writes every call it receives into a shared log as "name:Event args".
class Recorder : public GameObject {
public:
    Recorder(std::vector<std::string>& log, std::string name, bool acceptsInput = true)
        : log(log), name(std::move(name)) {
        inputEnabled = acceptsInput;
    }
    ~Recorder() override { Write("~"); }

    void EventBeginPlay() override {
        Write("BeginPlay");
        Run(onBeginPlay);
    }
    void EventDraw() override {
        Write("Draw");
        Run(onDraw);
    }
    void EventTick(float seconds) override {
        Write(fmt::format("Tick {:.6f}", seconds));
        Run(onTick);
    }
    void EventKeyDown(KeyEvent e) override {
        Write(fmt::format("KeyDown {}{}{}", e.keyCode, Mods(e.shift), Ctrl(e.ctrl)));
    }
    void EventKeyUp(KeyEvent e) override {
        Write(fmt::format("KeyUp {}{}{}", e.keyCode, Mods(e.shift), Ctrl(e.ctrl)));
    }
    void EventMouseButtonDown(MouseButtonEvent& e) override {
        Write(fmt::format("ButtonDown {} {},{}{}{}", e.button, e.x, e.y, Mods(e.shift), Ctrl(e.ctrl)));
    }
    void EventMouseButtonUp(MouseButtonEvent& e) override {
        Write(fmt::format("ButtonUp {} {},{}{}{}", e.button, e.x, e.y, Mods(e.shift), Ctrl(e.ctrl)));
    }
    void EventMouseWheel(int32_t notches) override { Write(fmt::format("Wheel {}", notches)); }
    void EventGamepadAxes(GamepadAxes& a) override {
        Write(fmt::format("Axes {} {} {} {} {} {}", a.leftX, a.leftY, a.rightX, a.rightY, a.leftTrigger,
                          a.rightTrigger));
    }
    void EventGamepadButtonDown(uint32_t bit) override { Write(fmt::format("PadDown {:#06x}", bit)); }
    void EventGamepadButtonUp(uint32_t bit) override { Write(fmt::format("PadUp {:#06x}", bit)); }

    bool IsShownForInput() const override { return shown; }
    bool shown = true;
    // Run after the call is logged; the object may be gone afterwards.
    std::function<void()> onBeginPlay, onDraw, onTick;

private:
    static const char* Mods(bool shift) { return shift ? " shift" : ""; }
    static const char* Ctrl(bool ctrl) { return ctrl ? " ctrl" : ""; }
    void Write(const std::string& entry) { log.push_back(name + ":" + entry); }
    static void Run(const std::function<void()>& hook) {
        if (hook) {
            std::function<void()> copy = hook; // survives the object deleting itself
            copy();
        }
    }

    std::vector<std::string>& log;
    std::string name;
};
