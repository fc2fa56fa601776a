#pragma once
#include "ui/Canvas.h"

// The picture after the last stage, with back to the title.
class Congratulation : public Canvas {
public:
    static Congratulation* Get();
    ~Congratulation() override;

private:
    Congratulation();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline Congratulation* instance = nullptr;
};
