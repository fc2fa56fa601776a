#pragma once
#include "ui/Canvas.h"

// Gives a screen its one instance: `class PauseMenu : public SingleScreen<PauseMenu>`, with its
// constructor private and `friend SingleScreen;`. The instance is forgotten when it is deleted.
template <typename Screen> class SingleScreen : public Canvas {
public:
    // The existing one, or a new one on first use. recreate: retire the existing one (freeing the
    // one retired before it) and build a new one.
    static Screen* Get(bool recreate = false) {
        if (recreate && Instance != nullptr) {
            Instance->RetireReplaced();
            Instance = nullptr;
        }
        if (Instance == nullptr) {
            Instance = new Screen();
        }
        return static_cast<Screen*>(Instance);
    }

    // Always a new one; the previous one is retired as with recreate.
    static Screen* New() { return Get(true); }

protected:
    SingleScreen() = default;
    ~SingleScreen() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }

    // The instance if there is one, without building it.
    static Screen* Existing() { return static_cast<Screen*>(Instance); }

private:
    // Kept as the base so that the destructor can compare it once the screen's own part is gone.
    static inline SingleScreen* Instance = nullptr;
};
