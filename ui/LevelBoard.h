#pragma once
#include "ui/SingleScreen.h"

// The board that pops up with the stage number while a stage starts.
class LevelBoard : public SingleScreen<LevelBoard> {
public:
    void Update() override;

    bool closing = false;
    float fullScale = 0.0f; // the board's scale when open

private:
    LevelBoard();
    friend SingleScreen;
};
