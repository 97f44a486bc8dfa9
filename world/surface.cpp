#include "world/surface.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/config.h"
#include "base/tables.h"
#include "base/terrain.h"

namespace {
// Its own generator, integers only, so that every machine and the page give
// the same landscape for a seed.
struct SurfaceRandom {
    uint64_t state;
    uint32_t next() {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

constexpr int side = mapSize;
constexpr int cells = cellsPerLevel;
// Sites and roads keep off the outermost ring, which the path search never
// enters; sites keep one more cell away so a road can reach all round them.
constexpr int siteLow = 2, siteHigh = side - 3;

int at(int x, int y) { return y * side + x; }
int distance(int a, int b) { return std::abs(a % side - b % side) + std::abs(a / side - b / side); }

// Value noise: random lattice values at spacings 16, 8, 4 and 2, each octave
// weighing half the one before, bilinearly blended. 0 .. 255 * 15.
std::vector<int> noiseField(SurfaceRandom& random) {
    std::vector<int> field(cells, 0);
    for (int spacing = 16, weight = 8; spacing >= 2; spacing /= 2, weight /= 2) {
        const int points = side / spacing + 1;
        std::vector<int> lattice(static_cast<size_t>(points * points));
        for (int& value : lattice) value = random.below(256);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int gx = x / spacing, gy = y / spacing;
                const int fx = x % spacing, fy = y % spacing;
                auto corner = [&](int dx, int dy) { return lattice[static_cast<size_t>((gy + dy) * points + gx + dx)]; };
                const int bottom = corner(0, 0) * (spacing - fx) + corner(1, 0) * fx;
                const int top = corner(0, 1) * (spacing - fx) + corner(1, 1) * fx;
                field[static_cast<size_t>(at(x, y))] += weight * (bottom * (spacing - fy) + top * fy) / (spacing * spacing);
            }
    }
    return field;
}

// Each cell's rank in the field as a share of 1000: the landscape keeps its
// proportions whatever the noise, so every seed has sea and mountains.
std::vector<int> ranks(const std::vector<int>& field) {
    std::vector<int> order(cells);
    for (int i = 0; i < cells; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return field[static_cast<size_t>(a)] != field[static_cast<size_t>(b)]
                   ? field[static_cast<size_t>(a)] < field[static_cast<size_t>(b)]
                   : a < b;
    });
    std::vector<int> rank(cells);
    for (int i = 0; i < cells; ++i) rank[static_cast<size_t>(order[static_cast<size_t>(i)])] = i * 1000 / cells;
    return rank;
}

// The forests that can be walked through, chosen by region.
constexpr std::array<uint8_t, 6> openForests = {codeFruitForest, codeGreyForest, codeLeafForest,
                                                 codeForestB,     codeForestC,    codeLeafForest2};

uint8_t landscapeCode(int height, int moisture, int kind) {
    if (height < 80) return codeDeepWater;
    if (height < 180) return codeWater;
    if (height >= 930) return codeHighMountain;
    if (height >= 830) return codeMountain;
    if (height >= 700) return moisture >= 850 ? codeForest : codeHills;
    if (height < 260 && moisture >= 600) return codeSwamp;
    if (moisture < 150) return codeDesert;
    if (moisture < 520) return codePlain;
    if (moisture >= 900) return codeForest;
    return openForests[static_cast<size_t>(kind * static_cast<int>(openForests.size()) / 1000)];
}

bool dryGround(uint8_t code) {
    return code == codePlain || code == codeDesert || code == codeHills ||
           std::find(openForests.begin(), openForests.end(), code) != openForests.end();
}

bool insideSites(int cell) {
    const int x = cell % side, y = cell / side;
    return x >= siteLow && x <= siteHigh && y >= siteLow && y <= siteHigh;
}

// A random cell of the candidates at least `spacing` from every site so far;
// the spacing shrinks when none is found. -1 when there are no candidates.
int pickSite(SurfaceRandom& random, const std::vector<int>& candidates, const std::vector<int>& sites, int spacing) {
    if (candidates.empty()) return -1;
    for (;; spacing = spacing * 3 / 4) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int cell = candidates[static_cast<size_t>(random.below(static_cast<int>(candidates.size())))];
            bool apart = true;
            for (int site : sites) apart = apart && distance(cell, site) >= spacing && cell != site;
            if (apart) return cell;
        }
        if (spacing == 0) return -1;
    }
}

// What a road pays to cross a cell: it keeps to open land and fords water
// or cuts through forest and rock only where it must.
int roadCost(uint8_t code) {
    switch (code) {
        case codeRoad: return 1;
        case codePlain: case codeDesert: return 4;
        case codeHills: return 7;
        case codeSwamp: return 10;
        case codeMountain: return 16;
        case codeWater: return 24;
        case codeForest: return 30;
        case codeDeepWater: return 40;
        case codeHighMountain: return 60;
        default: return 8;  // the open forests
    }
}

// The cheapest 4-connected way from `from` to any cell already joined, laid
// as road. Costs are whole numbers and a cell's index breaks ties, so the
// road is the same on every machine.
void layRoad(std::vector<uint8_t>& land, std::vector<uint8_t>& joined, const std::vector<uint8_t>& site, int from) {
    std::vector<int> cost(cells, -1), parent(cells, -1);
    std::vector<std::pair<int, int>> open;  // a heap of (cost, cell), smallest first
    auto push = [&](int c, int cell) {
        open.emplace_back(c, cell);
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    cost[static_cast<size_t>(from)] = 0;
    push(0, from);
    int reached = -1;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const auto [c, cell] = open.back();
        open.pop_back();
        if (c != cost[static_cast<size_t>(cell)]) continue;
        if (joined[static_cast<size_t>(cell)] && cell != from) {
            reached = cell;
            break;
        }
        const int x = cell % side, y = cell / side;
        const int next[4] = {x + 1 < side - 1 ? cell + 1 : -1, x > 1 ? cell - 1 : -1, y + 1 < side - 1 ? cell + side : -1,
                             y > 1 ? cell - side : -1};
        for (int n : next) {
            if (n < 0) continue;
            // Other sites are passed by, never through, unless they are the goal.
            const int step = site[static_cast<size_t>(n)] && !joined[static_cast<size_t>(n)] ? 100000
                             : site[static_cast<size_t>(n)] ? 1
                                                            : roadCost(land[static_cast<size_t>(n)]);
            const int through = c + step;
            if (cost[static_cast<size_t>(n)] < 0 || through < cost[static_cast<size_t>(n)]) {
                cost[static_cast<size_t>(n)] = through;
                parent[static_cast<size_t>(n)] = cell;
                push(through, n);
            }
        }
    }
    joined[static_cast<size_t>(from)] = 1;
    if (reached < 0) return;  // the inner square is all one piece: never so
    for (int cell = parent[static_cast<size_t>(reached)]; cell >= 0 && cell != from; cell = parent[static_cast<size_t>(cell)]) {
        if (!site[static_cast<size_t>(cell)]) land[static_cast<size_t>(cell)] = codeRoad;
        joined[static_cast<size_t>(cell)] = 1;
    }
}

// A stairs pair between the surface and level 1.
bool oldStairs(int cell) { return terrain[cell] == codeStairsDown && terrain[cellsPerLevel + cell] == codeStairsUp; }

// Takes the stairs of an old surface away again: its stairs up on level 1
// become the floor they were laid on.
void clearSurface() {
    for (int cell = 0; cell < cells; ++cell) {
        if (oldStairs(cell)) terrain[cellsPerLevel + cell] = codeFloor;
        terrain[cell] = codeVoid;
    }
}
}  // namespace

uint32_t surfaceSeedOfWorld(int32_t worldSeed) {
    return static_cast<uint32_t>(worldSeed) * 2654435761u ^ 0x5EEDF00Du;
}

bool surfaceExists() {
    return std::any_of(terrain, terrain + cellsPerLevel, [](uint8_t code) { return code != codeVoid; });
}

bool generateSurface(uint32_t seed, std::string& error) {
    SurfaceRandom random{seed};
    const std::vector<int> height = ranks(noiseField(random));
    const std::vector<int> moisture = ranks(noiseField(random));
    const std::vector<int> kind = ranks(noiseField(random));
    std::vector<uint8_t> land(cells);
    for (int cell = 0; cell < cells; ++cell) {
        const size_t c = static_cast<size_t>(cell);
        land[c] = landscapeCode(height[c], moisture[c], kind[c]);
    }

    // Where each site may go.
    std::vector<int> open, foothills;
    for (int cell = 0; cell < cells; ++cell) {
        if (!insideSites(cell) || !dryGround(land[static_cast<size_t>(cell)])) continue;
        open.push_back(cell);
        for (int n : {cell + 1, cell - 1, cell + side, cell - side}) {
            const uint8_t code = land[static_cast<size_t>(n)];
            if (code == codeMountain || code == codeHighMountain) {
                foothills.push_back(cell);
                break;
            }
        }
    }
    // Level 1's floor under the surface, for the stairs: the stairs of an old
    // surface count as the floor they will be again.
    std::vector<int> floor;
    for (int cell = 0; cell < cells; ++cell)
        if (insideSites(cell) && (terrain[cellsPerLevel + cell] == codeFloor || oldStairs(cell))) floor.push_back(cell);
    if (floor.empty()) {
        error = "level 1 has no floor for stairs to the surface";
        return false;
    }

    std::vector<int> sites;
    std::vector<uint8_t> codes;
    auto place = [&](const std::vector<int>& candidates, int spacing, uint8_t code) {
        const int cell = pickSite(random, candidates, sites, spacing);
        if (cell < 0) return false;
        sites.push_back(cell);
        codes.push_back(code);
        return true;
    };
    // The castle first: the roads grow out from it.
    bool placed = place(open, 0, codeCastle);
    for (int v = 0; placed && v < surfaceVillages; ++v) placed = place(open, 14, static_cast<uint8_t>(codeVillage + v));
    for (uint8_t code : {codeGrotto, codeMine, codeIronMine}) placed = placed && place(foothills, 6, code);
    for (int s = 0; placed && s < surfaceStairsPairs; ++s) placed = place(floor, 10, codeStairsDown);
    if (!placed) {
        error = "no room on the surface for its villages, castle, mines and stairs";
        return false;
    }

    std::vector<uint8_t> site(cells, 0), joined(cells, 0);
    for (size_t s = 0; s < sites.size(); ++s) {
        site[static_cast<size_t>(sites[s])] = 1;
        land[static_cast<size_t>(sites[s])] = codes[s];
    }
    joined[static_cast<size_t>(sites[0])] = 1;
    for (size_t s = 1; s < sites.size(); ++s) layRoad(land, joined, site, sites[s]);

    clearSurface();
    std::copy(land.begin(), land.end(), terrain);
    for (size_t s = 0; s < sites.size(); ++s)
        if (codes[s] == codeStairsDown) terrain[cellsPerLevel + sites[s]] = codeStairsUp;
    return true;
}
