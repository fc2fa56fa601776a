/*
 * Returns exit code 0 at once and does nothing else.
 */
#include "engine/Application.h"

int RunApplication() { return 0; }
