/*
 * Defines the game state record and registers its bytes for snapshots.
 */
#include "base/game_state.h"

#include "base/kept_records.h"

GameState game;
namespace {
[[maybe_unused]] const bool kept = keepWithSnapshots(game);
}
