/*
 * Answers questions about a cell's byte. Step costs sit in a table that reads as zeros until
 * buildTerrainCosts has filled it. Names, characters and used forms come from one list of known
 * codes, while the blocking and open-ground tests keep their own sets, so a new code may need
 * adding in both places.
 */
#include "base/terrain.h"

float terrainCost[256];

void buildTerrainCosts() {
    for (float& cost : terrainCost) cost = 3.0f;
    // Forest (11) and high mountain (20) keep the ordinary 3; only isBlockingCode shuts them.
    terrainCost[codeWall] = 3000.0f;
}

namespace {
struct CellCodeInfo {
    uint8_t code;
    char symbol;       // 0: none
    const char* name;
    uint8_t usedForm;  // 0: nothing to use
};

// Every code the game writes or tests. Landscape codes come from map files
// and the surface; the dungeon generator makes floor, wall, doors, stairs and
// furniture.
constexpr CellCodeInfo cellCodes[] = {
    {0, 0, "void", 0},
    {10, 0, "plain", 0},
    {11, 0, "forest", 0},
    {12, 0, "fruit forest", 0},
    {13, 0, "grey forest", 0},
    {14, 0, "water", 0},
    {15, 0, "deep water", 0},
    {16, 0, "swamp", 0},
    {17, 0, "desert", 0},
    {18, 0, "hills", 0},
    {19, 0, "mountain", 0},
    {20, 0, "high mountain", 0},
    {21, 0, "leaf forest", 0},
    {22, 0, "road", 0},
    {23, 0, "forest b", 0},
    {24, 0, "forest c", 0},
    {60, '<', "floor", 0},
    {61, '=', "wall", 0},
    {68, 'D', "marble floor", 0},
    {70, 'F', "door", 0},
    {76, 'L', "stairs up", 0},
    {77, 'M', "stairs down", 0},
    {78, 'N', "spent source", 0},
    {79, 'O', "source", 0},
    {80, 'P', "spawn", 0},
    {81, 'Q', "spent spawn", 0},
    {82, 'R', "trap", 83},
    {83, 'S', "disabled trap", 0},
    {84, 'T', "fountain", 85},
    {85, 'U', "drunk fountain", 0},
    {86, 'V', "candelabrum", 87},
    {87, 'W', "extinct candelabrum", 0},
    {88, 'X', "coffin", 89},
    {89, 'Y', "open coffin", 0},
    {90, 'Z', "chest", 91},
    {91, '[', "open chest", 0},
    {100, 'd', "scrolls", 0},
    {108, 'l', "circle", 0},
    {109, 'm', "aflame circle", 108},
    {111, 'o', "golden circle", 108},
    {112, 'p', "altar", 0},
    {113, 'q', "dark altar", 112},
    {116, 't', "jewelled altar", 112},
    {128, 0, "torch", 0},
    {160, 0, "pillar", 0},
    {161, 0, "bones", 162},
    {162, 0, "cleaned bones", 0},
    {163, 0, "pillar (mode 6)", 0},
    {180, 0, "village", 0},
    {181, 0, "yellow village", 0},
    {182, 0, "blue village", 0},
    {183, 0, "green village", 0},
    {184, 0, "red village", 0},
    {189, 0, "castle", 0},
    {190, 0, "grotto", 0},
    {191, 0, "mine", 0},
    {192, 0, "iron mine", 0},
    {193, 0, "leaf forest (second code)", 0},
    {211, 0, "plain source", 0},
    {212, 0, "red source", 0},
    {218, 0, "gear mechanism", 0},
    {219, 0, "lever", 0},
};

// Scans from the top. A code outside the list, such as 1, gives null, which the callers turn into
// a null name, character 0 or the code unchanged.
const CellCodeInfo* findCellCode(int code) {
    for (const CellCodeInfo& info : cellCodes)
        if (info.code == code) return &info;
    return nullptr;
}
}  // namespace

const char* cellCodeName(int code) {
    const CellCodeInfo* info = findCellCode(code);
    return info ? info->name : nullptr;
}

char cellCodeChar(int code) {
    const CellCodeInfo* info = findCellCode(code);
    return info ? info->symbol : 0;
}

// Chest 90 gives 91, and 91 gives 91 again: no used form in the list has a further one, so a
// second use changes nothing.
int cellUsedForm(int code) {
    const CellCodeInfo* info = findCellCode(code);
    return info && info->usedForm ? info->usedForm : code;
}

// Codes 1 to 5 block although the list does not name them. Forest 11 blocks, but the other forests
// do not.
bool isBlockingCode(int code) {
    return (code >= 0 && code <= 5) || code == 11 || code == 20 || code == codeWall;
}

// Doors, stairs and furniture do not block, yet are left out here, so no diagonal step cuts across
// them.
bool isOpenGroundCode(int code) {
    return code == 10 || code == 22 || code == codeFloor || code == codeMarbleFloor;
}
