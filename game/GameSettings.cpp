#include "game/Game.h"

void Game::ApplySettings() {
}
