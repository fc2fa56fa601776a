#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>

// The stage list: ten entries in two columns and "戻る". Built slid in but on its way out, so it
// leaves the view in its first updates and comes back when the title's "ステージ選択" asks.
class StageSelectScreen : public SingleScreen<StageSelectScreen> {
public:
    // The list has been asked in and not yet sent away again.
    static bool IsOpen();

    // One slide step of 60 viewport pixels.
    void Update() override;

    bool slideOut = true;
    int32_t slideStep = 0; // 0 home, down to -19 out

private:
    StageSelectScreen();
    friend SingleScreen;
};

// "ステージ選択": the title menu slides out and the stage list in.
void OpenStageSelect();
// "戻る": the title menu comes back and the stage list slides out.
void CloseStageSelect();
