#pragma once
#include "ui/SingleScreen.h"

// The picture after the last stage, with back to the title.
class Congratulation : public SingleScreen<Congratulation> {
private:
    Congratulation();
    friend SingleScreen;
};
