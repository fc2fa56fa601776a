#pragma once
#include "ui/Canvas.h"

// The board that pops up with the stage number while a stage starts.
class LevelBoard : public Canvas {
public:
    static LevelBoard* Get();
    ~LevelBoard() override;

    void Update() override;

    bool closing = false;
    float fullScale = 0.0f; // the board's scale when open

private:
    LevelBoard();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline LevelBoard* instance = nullptr;
};
