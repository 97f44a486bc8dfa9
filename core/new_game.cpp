#include "core/new_game.h"

#include <string>

#include "base/config.h"
#include "base/event_log.h"
#include "base/game_state.h"
#include "base/random.h"
#include "core/startup.h"
#include "platform/platform.h"
#include "world/generator.h"
#include "world/population.h"
#include "world/surface.h"

void newGame(int seed) {
    seedRandom(static_cast<uint32_t>(seed));
    generateDungeons(worldDungeons);
    openWallGaps();
    // The surface grows from a seed of its own and leaves the game's
    // generator where the dungeons left it.
    if (settings.surfaceWorlds) {
        std::string ignored;  // a generated level 1 always has the floor it needs
        generateSurface(surfaceSeedOfWorld(seed), ignored);
    }
    // Party and monsters differ from game to game; the layout does not.
    seedRandom(static_cast<uint32_t>(calendarSeconds()));
    createParty();
    populateMonsters();
    game.inGame = 1;
    game.frameCounter = 0;
    pauseGame(1000);
}

void startWorld(int seed) {
    resetWorld();
    clearEventLog();  // the log tells of this game only
    game.worldSeed = seed;
    newGame(seed);
}
