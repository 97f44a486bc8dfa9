/*
 * Defines the one game-state record, starting from its field defaults.
 */
#include "base/game_state.h"

GameState game;
