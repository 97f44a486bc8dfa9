#include "path/level_steps.h"

#include <array>
#include <bit>
#include <cstring>

#include "base/terrain.h"

namespace {
// Byte i of entry b is bit i of b.
constexpr auto bitsToBytes = [] {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i) table[b] |= static_cast<uint64_t>((b >> i) & 1) << (8 * i);
    return table;
}();
static_assert(std::endian::native == std::endian::little, "step masks are stored eight cells to a word");

void classifyRow(LevelSteps& steps, int y) {
    uint64_t enterable = 0, openGround = 0;
    for (int x = 0; x < mapSize; ++x) {
        const uint8_t code = steps.codes[y * mapSize + x];
        enterable |= uint64_t{!isBlockingCode(code)} << x;
        openGround |= uint64_t{isOpenGroundCode(code)} << x;
    }
    // Codes that allow the same steps leave the regions as they are.
    if (steps.enterable[y] != enterable || steps.openGround[y] != openGround) steps.regionsBuilt = false;
    steps.enterable[y] = enterable;
    steps.openGround[y] = openGround;
}

bool insideCell(int cell) {
    const int x = cell % mapSize, y = cell / mapSize;
    return x >= 1 && x <= mapSize - 2 && y >= 1 && y <= mapSize - 2;
}

// Row y, 1 to 62, from the rows around it: bit x of allowed[j] says whether
// the step from (x, y) in direction j may be taken.
void buildMaskRow(LevelSteps& steps, int y) {
    // The cells that may be stepped onto: none on the edge.
    const uint64_t above = steps.enterable[y + 1] & (y + 1 < mapSize - 1 ? innerColumns : 0),
                   row = steps.enterable[y] & innerColumns,
                   below = steps.enterable[y - 1] & (y - 1 > 0 ? innerColumns : 0);
    const uint64_t openAbove = steps.openGround[y + 1], openRow = steps.openGround[y],
                   openBelow = steps.openGround[y - 1];
    const uint64_t allowed[8] = {
        above,
        (above >> 1) & (openRow >> 1) & openAbove,
        row >> 1,
        (below >> 1) & (openRow >> 1) & openBelow,
        below,
        (below << 1) & (openRow << 1) & openBelow,
        row << 1,
        (above << 1) & (openRow << 1) & openAbove,
    };
    // Eight cells at a time: bit j of each cell's byte from allowed[j].
    for (int x = 0; x < mapSize; x += 8) {
        uint64_t cells = 0;
        for (int j = 0; j < 8; ++j) cells |= bitsToBytes[((allowed[j] & innerColumns) >> x) & 0xFF] << j;
        std::memcpy(steps.masks + y * mapSize + x, &cells, sizeof cells);
    }
}
}  // namespace

bool refreshLevelSteps(LevelSteps& steps, const uint8_t* levelCodes) {
    if (steps.built && std::memcmp(steps.codes, levelCodes, cellsPerLevel) == 0) return false;
    if (!steps.built) steps.regionsBuilt = false;
    // Rows whose masks read a changed row: the row itself and its two neighbours.
    uint64_t stale = 0;
    for (int y = 0; y < mapSize; ++y) {
        uint8_t* row = steps.codes + y * mapSize;
        if (steps.built && std::memcmp(row, levelCodes + y * mapSize, mapSize) == 0) continue;
        std::memcpy(row, levelCodes + y * mapSize, mapSize);
        classifyRow(steps, y);
        stale |= (uint64_t{7} << y) >> 1;
    }
    for (int y = 1; y < mapSize - 1; ++y)
        if (stale >> y & 1) buildMaskRow(steps, y);
    steps.built = true;
    return true;
}

void refreshRegions(LevelSteps& steps) {
    if (steps.regionsBuilt) return;
    std::memset(steps.region, 0, sizeof steps.region);
    // Steps between cells that can be entered go both ways (a diagonal one
    // looks at the same two corner cells from either end) and never leave
    // the inside, so a fill from each inside cell not yet numbered finds its
    // whole region.
    uint16_t regions = 0;
    int16_t pending[cellsPerLevel];
    for (int cell = 0; cell < cellsPerLevel; ++cell) {
        if (steps.region[cell] || !insideCell(cell) || !(steps.enterable[cell / mapSize] >> (cell % mapSize) & 1))
            continue;
        steps.region[cell] = ++regions;
        int count = 0;
        pending[count++] = static_cast<int16_t>(cell);
        while (count > 0) {
            const int from = pending[--count];
            for (unsigned allowed = steps.masks[from]; allowed; allowed &= allowed - 1) {
                const int to = from + stepInCells[__builtin_ctz(allowed)];
                if (steps.region[to]) continue;
                steps.region[to] = regions;
                pending[count++] = static_cast<int16_t>(to);
            }
        }
    }
    steps.regionsBuilt = true;
}
