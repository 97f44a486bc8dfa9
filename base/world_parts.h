// The parts of the game a replay names when it parts from its recording:
// each block belongs to one; the scalars part is the whole game-state record
// with the generator's scratch, and the settings the game changes are a part
// of their own.
#pragma once

enum WorldPart : int {
    partUnits,
    partItems,
    partRooms,       // the rooms and each level's run of them
    partStructures,
    partTerrain,     // the cells, the path search's marks and the staging grid
    partScalars,
    partSettings,
    worldPartCount
};
inline constexpr const char* worldPartNames[worldPartCount] = {"units",   "items",   "rooms",   "structures",
                                                               "terrain", "scalars", "settings"};
