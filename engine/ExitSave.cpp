#include "engine/ExitSave.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& ExitSaves() {
    static std::vector<std::function<void()>> saves;
    return saves;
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

void ClearExitSaves() {
    ExitSaves().clear();
}
