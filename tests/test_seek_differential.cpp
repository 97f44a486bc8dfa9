// The seek pass against its plain transcription on generated worlds whose
// monsters are thinned, moved, turned into party kinds or sent to levels
// past the last: the same draws, the same targets, the same orders.
#include <cstring>
#include <random>
#include <vector>

#include "core/blocks.h"
#include "core/new_game.h"
#include "seek_literal.h"
#include "test_support.h"

namespace {
class SeekDifferential : public WorldTest {};

TEST_F(SeekDifferential, SameDrawsAndTargetsAsThePlainPass) {
    headlessSetCalendar(1766400000);
    newGame(33);
    std::mt19937 random(7);
    const std::vector<Unit> start(units, units + unitCapacity);
    for (int round = 0; round < 60; ++round) {
        std::copy(start.begin(), start.end(), units);
        // Monsters: a share of them gone, some on the party's level near
        // it, a few of party kinds or on levels no map has.
        const int kept = static_cast<int>(random() % 101);
        for (int j = 100; j < unitCapacity; ++j) {
            Unit& m = units[j];
            if (static_cast<int>(random() % 100) >= kept) m.active = 0;
            if (random() % 4 == 0) {
                m.level = 1;
                m.x = static_cast<uint16_t>(random() % 64);
                m.y = static_cast<uint16_t>(random() % 64);
            }
            if (random() % 50 == 0) m.kind = random() % 2 ? 1 : 12;
            if (random() % 80 == 0) m.level = static_cast<uint16_t>(10 + random() % 3);
            if (random() % 300 == 0) m.active = 1;
        }
        // Party members idle or busy, some short of spell points, some on
        // other levels.
        for (int i = 0; i < 7; ++i) {
            Unit& u = units[i];
            u.sp = u.maxSp = 10.0f;
            if (random() % 12 == 0) u.sp = 3.0f;
            if (random() % 5 == 0) u.action = 1;
            if (random() % 6 == 0) u.level = static_cast<uint16_t>(random() % 12);
            u.lastOrderFrame = random() % 7 == 0 ? 500 : 0;
        }
        game.frameCounter = 601;
        const uint32_t seed = static_cast<uint32_t>(random());
        const std::vector<Unit> before(units, units + unitCapacity);

        seedRandom(seed);
        behaviourSeek();
        const std::vector<Unit> game(units, units + unitCapacity);
        const uint32_t gameRandom = randomState;

        std::copy(before.begin(), before.end(), units);
        seedRandom(seed);
        literalSeekPass();
        EXPECT_EQ(gameRandom, randomState) << "round " << round << ": a different number of draws";
        EXPECT_EQ(0, std::memcmp(game.data(), units, sizeof(Unit) * unitCapacity)) << "round " << round;
    }
}
}  // namespace
