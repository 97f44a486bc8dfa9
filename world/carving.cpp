#include "world/carving.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/config.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "world/generator.h"
#include "world/templates.h"

void stampRoom(int level, int x0, int y0, int pillarCode) {
    for (int y = 0; y < stagedHeight; ++y) {
        for (int x = 0; x < stagedWidth; ++x) {
            int staged = stagingGrid[y * templateSide + x];
            if (staged == stagedFloor)
                terrain[cellIndex(level, x0 + x, y0 + y)] = codeFloor;
            else if (staged == stagedPillar)
                terrain[cellIndex(level, x0 + x, y0 + y)] = static_cast<uint8_t>(pillarCode);
        }
    }
}

bool isAreaAll(int x0, int y0, int x1, int y1, int level, int code) {
    if (x1 < x0 || y1 < y0) return true;
    if (x0 < 0 || y0 < 0 || x1 >= mapSize || y1 >= mapSize) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (terrain[cellIndex(level, x, y)] != code) return false;
    return true;
}

bool fillArea(int x0, int y0, int x1, int y1, int level, int code) {
    if (!isAreaAll(x0, y0, x1, y1, level, codeVoid)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) terrain[cellIndex(level, x, y)] = static_cast<uint8_t>(code);
    return true;
}

void recordRoom(int t, int x0, int y0, int level) {
    Room& room = rooms[roomCount];
    room = Room{};
    room.x = static_cast<uint16_t>(x0);
    room.y = static_cast<uint16_t>(y0);
    room.width = static_cast<uint16_t>(stagedWidth);
    room.height = static_cast<uint16_t>(stagedHeight);
    room.level = static_cast<uint16_t>(level);
    room.index = roomCount;
    room.templateNumber = static_cast<uint8_t>(t);
    ++roomCount;
}

namespace {
// How many templates an attached room's template is drawn from; 0 when the
// mode takes the level's first room's template without a draw.
constexpr int attachedTemplateChoices() {
    if (roomTemplateMode == 38) return 19;
    if (roomTemplateMode == 3 || roomTemplateMode == 5 || roomTemplateMode == 6) return 29;
    return 0;
}

int attachedPillarCode() { return roomTemplateMode == 6 ? codePillarMode6 : codePillar; }

// An attempt makes up to nine draws: orientation, template, base room, its
// cell (two), direction, entry offset (two) and the joint.
constexpr int drawsAheadCount = 9;

// The generator's state k + 1 draws after s is s * multiplier[k] +
// increment[k]: the draws of an attempt need not wait on one another.
struct DrawsAhead {
    uint32_t multiplier[drawsAheadCount];
    uint32_t increment[drawsAheadCount];
};

constexpr DrawsAhead drawsAhead = [] {
    DrawsAhead ahead{};
    uint32_t multiplier = 1, increment = 0;
    for (int k = 0; k < drawsAheadCount; ++k) {
        multiplier *= randomMultiplier;
        increment = increment * randomMultiplier + randomIncrement;
        ahead.multiplier[k] = multiplier;
        ahead.increment[k] = increment;
    }
    return ahead;
}();

uint32_t stateAfter(uint32_t state, int draws) {
    return draws == 0 ? state : state * drawsAhead.multiplier[draws - 1] + drawsAhead.increment[draws - 1];
}

// value % n for a draw (0..32767) as randomBelow gives it, by multiplying
// with ceil(2^32 / n): exact for 15-bit values and n below 2^17, which every
// count of rooms and every side of a room is. Others divide.
class Divisor {
public:
    explicit Divisor(int32_t bound)
        : n(bound), reciprocal(bound >= 1 && bound < exactLimit ? reciprocalOf(static_cast<uint64_t>(bound)) : 0) {}
    int32_t remainder(int32_t value) const {
        if (reciprocal == 0) return value % n;
        const auto quotient = static_cast<int32_t>((static_cast<uint64_t>(value) * reciprocal) >> 32);
        return value - quotient * n;
    }
    static constexpr uint64_t reciprocalOf(uint64_t bound) { return ((uint64_t{1} << 32) + bound - 1) / bound; }

private:
    static constexpr int32_t exactLimit = int32_t{1} << 17;
    int32_t n;
    uint64_t reciprocal;
};

// The sides of rooms, 1 to 64, without a division each time.
constexpr int tabledSides = 64;
constexpr auto sideReciprocals = [] {
    std::array<uint64_t, tabledSides + 1> table{};
    for (size_t n = 1; n <= tabledSides; ++n) table[n] = Divisor::reciprocalOf(n);
    return table;
}();

[[gnu::noinline]] int32_t remainderByLargeSide(int32_t value, int32_t side) { return Divisor(side).remainder(value); }

[[gnu::always_inline]] inline int32_t remainderBySide(int32_t value, int32_t side) {
    if (static_cast<uint32_t>(side - 1) >= tabledSides) return remainderByLargeSide(value, side);
    const auto quotient = static_cast<int32_t>((static_cast<uint64_t>(value) * sideReciprocals[side]) >> 32);
    return value - quotient * side;
}

// The draws of one attempt, taken in order; the generator's state is moved on
// by as many as were taken.
class AttemptDraws {
public:
    explicit AttemptDraws(uint32_t from = randomState) : start(from) {}
    // The value of the next draw (0..32767).
    int32_t take() { return valueAt(taken++); }
    void commit() const { randomState = stateAfter(start, taken); }

private:
    int32_t valueAt(int k) const {
        return randomValueOf(start * drawsAhead.multiplier[k] + drawsAhead.increment[k]);
    }
    uint32_t start;
    int taken = 0;
};

// Which cells of a level are wall and which floor, a bit per cell (bit x of
// row y). Attempts test these instead of the cell codes; they are read from
// the level before its attempts and again for the rows a new room changes.
struct LevelBits {
    uint64_t wall[mapSize];
    uint64_t floor[mapSize];
};

void readLevelBits(LevelBits& bits, const uint8_t* cells, int firstRow, int lastRow) {
    for (int y = std::max(firstRow, 0); y <= std::min(lastRow, static_cast<int>(mapSize) - 1); ++y) {
        uint64_t wall = 0, floor = 0;
        for (int x = 0; x < mapSize; ++x) {
            wall |= uint64_t{cells[y * mapSize + x] == codeWall} << x;
            floor |= uint64_t{cells[y * mapSize + x] == codeFloor} << x;
        }
        bits.wall[y] = wall;
        bits.floor[y] = floor;
    }
}

// 1 or 0; a number rather than a truth value so that tests can be joined
// without branches.
unsigned bitAt(const uint64_t* rows, int x, int y) {
    return static_cast<unsigned>((rows[y & (mapSize - 1)] >> (x & (mapSize - 1))) & 1);
}
static_assert(mapSize == 64, "a row of the level is one 64-bit word");

// Every cell of columns x0..x1 of rows y0..y1 is wall; the rectangle lies on
// the level.
bool allWall(const LevelBits& bits, int x0, int y0, int x1, int y1) {
    const int width = x1 - x0 + 1;
    const uint64_t columns = (width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1) << x0;
    uint64_t missing = 0;
    for (int y = y0; y <= y1; ++y) missing |= columns & ~bits.wall[y];
    return missing == 0;
}

// templateSize of every template and orientation, read once.
struct StagedSizes {
    uint8_t width[templateCount][4];
    uint8_t height[templateCount][4];
};

const StagedSizes& stagedSizes() {
    static const StagedSizes sizes = [] {
        StagedSizes read{};
        const int keptWidth = stagedWidth, keptHeight = stagedHeight;
        for (int t = 0; t < templateCount; ++t)
            for (int r = 0; r < 4; ++r) {
                templateSize(t, r);
                read.width[t][r] = static_cast<uint8_t>(stagedWidth);
                read.height[t][r] = static_cast<uint8_t>(stagedHeight);
            }
        stagedWidth = keptWidth;
        stagedHeight = keptHeight;
        return read;
    }();
    return sizes;
}

// The same as templateSize (t, r), from the table.
[[gnu::always_inline]] inline void setStagedSize(const StagedSizes& sizes, int t, int r) {
    if (static_cast<unsigned>(t) >= templateCount || static_cast<unsigned>(r) > 3) [[unlikely]]
        return templateSize(t, r);
    stagedWidth = sizes.width[t][r];
    stagedHeight = sizes.height[t][r];
}

// The rooms of the level being grown, as the attempts read them: the
// rectangle with the factors of its two sides, in one small record each.
struct BaseRoom {
    uint16_t x, y;
    int32_t width, height;
    uint64_t widthFactor, heightFactor;
};

struct LevelRooms {
    int count = 0;
    BaseRoom rooms[roomCapacity / levelCount];
};

uint64_t sideFactor(int side) {
    return static_cast<uint32_t>(side - 1) < tabledSides ? sideReciprocals[static_cast<size_t>(side)] : 0;
}

// Brings the list up to the rooms of the level recorded so far.
void readLevelRooms(LevelRooms& list, int level) {
    const int first = firstRoomOfLevel[level];
    for (; list.count < roomCount - first && list.count < roomCapacity / levelCount; ++list.count) {
        const Room& room = rooms[first + list.count];
        list.rooms[list.count] = {room.x, room.y, room.width, room.height, sideFactor(room.width),
                                  sideFactor(room.height)};
    }
}

// value % side, with the side's factor when it has one.
int32_t remainderWith(int32_t value, int32_t side, uint64_t factor) {
    if (factor == 0) return remainderByLargeSide(value, side);
    const auto quotient = static_cast<int32_t>((static_cast<uint64_t>(value) * factor) >> 32);
    return value - quotient * side;
}

// Steps from the base cell to the joint, per direction drawn.
constexpr int jointStepX[4] = {0, 0, 1, -1};
constexpr int jointStepY[4] = {1, -1, 0, 0};

// One attempt; `roomsOfLevel` draws from the rooms of the level made so far.
[[gnu::always_inline]] inline bool attemptToAttach(int level, const Divisor& roomsOfLevel, LevelBits& bits,
                                                   LevelRooms& levelRooms, const StagedSizes& sizes) {
    AttemptDraws draws;
    const int r = draws.take() % 4;
    settings.templateRotation = r;
    const int first = firstRoomOfLevel[level];
    const int t = attachedTemplateChoices() > 0 ? draws.take() % attachedTemplateChoices()
                                                : rooms[first].templateNumber;
    const int baseIndex = roomsOfLevel.remainder(draws.take());
    int px, py;
    if (baseIndex < levelRooms.count) {
        const BaseRoom& base = levelRooms.rooms[baseIndex];
        px = base.x + remainderWith(draws.take(), base.width, base.widthFactor);
        py = base.y + remainderWith(draws.take(), base.height, base.heightFactor);
    } else {
        const Room& base = rooms[first + baseIndex];
        px = base.x + remainderBySide(draws.take(), base.width);
        py = base.y + remainderBySide(draws.take(), base.height);
    }
    // A cell off the band is rare, so the state after an attempt that fails
    // on the cells below is known before they are read: the attempts of a
    // pass overlap instead of waiting on one another.
    if (!((static_cast<unsigned>(px - 3) < mapSize - 5) & (static_cast<unsigned>(py - 3) < mapSize - 5))) {
        draws.commit();
        return false;
    }
    const int direction = draws.take() % 4;
    const int jx = px + jointStepX[direction], jy = py + jointStepY[direction];
    const int ex = jx + jointStepX[direction], ey = jy + jointStepY[direction];
    if (!(bitAt(bits.floor, px, py) & bitAt(bits.wall, jx, jy) & bitAt(bits.wall, ex, ey))) {
        draws.commit();
        return false;
    }

    setStagedSize(sizes, t, settings.templateRotation);
    const int ox = remainderBySide(draws.take(), stagedWidth);
    const int oy = remainderBySide(draws.take(), stagedHeight);
    // The new room and a one-cell margin around it must be solid rock.
    const int x0 = ex - ox;
    const int y0 = ey - oy;
    const bool fits = x0 - 1 >= 0 && y0 - 1 >= 0 && x0 + stagedWidth < mapSize && y0 + stagedHeight < mapSize &&
                      allWall(bits, x0 - 1, y0 - 1, x0 + stagedWidth, y0 + stagedHeight);
    if (fits) stageTemplate(t, settings.templateRotation);
    if (!fits || stagingGrid[oy * templateSide + ox] != stagedFloor) {
        draws.commit();
        return false;
    }

    uint8_t* const cells = terrain + static_cast<ptrdiff_t>(level) * cellsPerLevel;
    stampRoom(level, x0, y0, attachedPillarCode());
    recordRoom(t, x0, y0, level);
    cells[jy * mapSize + jx] = draws.take() % 3 == 1 ? codeDoor : codeFloor;
    draws.commit();
    readLevelBits(bits, cells, std::min(y0, jy), std::max(y0 + stagedHeight - 1, jy));
    readLevelRooms(levelRooms, level);
    return true;
}
}  // namespace

// Every draw happens in a fixed order and a failed test stops the attempt at
// once: the worlds of a seed depend on exactly which draws are made.
bool tryAttachRoom(int level) {
    LevelBits bits;
    readLevelBits(bits, terrain + static_cast<ptrdiff_t>(level) * cellsPerLevel, 0, mapSize - 1);
    static LevelRooms levelRooms;
    levelRooms.count = 0;
    readLevelRooms(levelRooms, level);
    return attemptToAttach(level, Divisor(roomCount - firstRoomOfLevel[level]), bits, levelRooms, stagedSizes());
}

void attachRooms(int level, int passes, int attemptsPerPass) {
    LevelBits bits;
    readLevelBits(bits, terrain + static_cast<ptrdiff_t>(level) * cellsPerLevel, 0, mapSize - 1);
    static LevelRooms levelRooms;
    levelRooms.count = 0;
    readLevelRooms(levelRooms, level);
    const StagedSizes& sizes = stagedSizes();
    for (int pass = 0; pass < passes; ++pass) {
        const Divisor roomsOfLevel(roomCount - firstRoomOfLevel[level]);
        for (int attempt = 0; attempt < attemptsPerPass; ++attempt)
            if (attemptToAttach(level, roomsOfLevel, bits, levelRooms, sizes)) break;
    }
}
