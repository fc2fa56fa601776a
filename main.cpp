/*
 * Hands control to RunApplication and returns its result as the exit code.
 */
#include "game/Application.h"

int main() {
    return RunApplication();
}
