#include "engine/Application.h"

int main() { return RunApplication(); }
