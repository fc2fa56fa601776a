#include "engine/ExitSave.h"

#include "engine/EngineState.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& ExitSaves() {
    return Engine().exitSaves;
}
} // namespace

void AddExitSave(std::function<void()> save) {
    ExitSaves().push_back(std::move(save));
}

void RunExitSaves() {
    // By index: a pass may register another, which then runs too.
    for (size_t i = 0; i < ExitSaves().size(); ++i) {
        ExitSaves()[i]();
    }
}
