#include "persist/world_check.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/bounds.h"
#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "persist/world_file.h"
#include "rules/catalogue.h"
#include "rules/kinds.h"
#include "rules/names.h"

namespace {
constexpr float largestItemValue = 1.0e6f;  // weapon and armour values, which play never changes
constexpr float largestOffset = 1.0e6f;     // drawing offsets of a unit
constexpr int highestCharacterLevel = 15;
constexpr int lastTemplate = 28;

// Reads the records out of a loaded image, whose blocks need not be aligned.
struct ImageSource {
    const uint8_t* bytes;
    explicit ImageSource(const uint8_t* image) : bytes(image) {}
    template <typename T>
    T at(WorldBlock block, int64_t index) const {
        T value;
        std::memcpy(&value, bytes + worldBlockOffset(block) + index * static_cast<int64_t>(sizeof(T)), sizeof(T));
        return value;
    }
    uint8_t cell(int index) const { return bytes[index]; }
    Unit unit(int i) const { return at<Unit>(blockUnits, i); }
    Room room(int i) const { return at<Room>(blockRooms, i); }
    Structure structure(int i) const { return at<Structure>(blockStructures, i); }
    Item item(int i) const { return at<Item>(blockItems, i); }
    int32_t firstRoom(int level) const { return at<int32_t>(blockFirstRoomOfLevel, level); }
    int32_t roomEnd(int level) const { return at<int32_t>(blockRoomEndOfLevel, level); }
    int32_t handFull() const { return at<int32_t>(blockHandFull, 0); }
    uint32_t frameCounter() const { return at<uint32_t>(blockFrameCounter, 0); }
};

// The same questions of the tables in memory.
struct TableSource {
    uint8_t cell(int index) const { return terrain[index]; }
    // References to the live rows, where ImageSource returns values. The checks bind either one to
    // a const reference, which keeps a returned copy alive to the end of the check and costs no
    // copy here.
    const Unit& unit(int i) const { return units[i]; }
    const Room& room(int i) const { return rooms[i]; }
    const Structure& structure(int i) const { return structures[i]; }
    const Item& item(int i) const { return items[i]; }
    int32_t firstRoom(int level) const { return firstRoomOfLevel[level]; }
    int32_t roomEnd(int level) const { return roomEndOfLevel[level]; }
    int32_t handFull() const { return game.handFull; }
    uint32_t frameCounter() const { return game.frameCounter; }
};

// What is wrong, in words; nullptr when nothing is. The checks stop at the
// first problem, so one buffer (per thread) holds its words until they are
// handed out, and the good path builds no text at all.
using Problem = const char*;

Problem say(const char* format, ...) __attribute__((format(printf, 1, 2)));
Problem say(const char* format, ...) {
    thread_local char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string words(Problem problem) { return problem ? problem : ""; }

// Both bounds are included. NaN and infinities fail whatever the bounds are, so later comparisons
// of a value that passed can be trusted to order normally.
bool within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }
// The 64-bit parameter keeps the value of any 32-bit argument: an unsigned 4294967295 is seen as
// too large instead of turning into -1.
bool countInRange(int64_t value) { return value >= 0 && value <= largestCount; }
bool onGrid(int x, int y, int level) { return cellOnGrid(x, y, level); }

Problem cellProblem(int unit, const char* what, int x, int y, int level) {
    return say("unit %d %s (%d, %d, %d) is off the grid", unit, what, x, y, level);
}

// A table of the codes that have a name, so that the check of a cell is one array read instead of
// a name lookup. Giving a new code a name is what makes it acceptable here.
struct KnownCodes {
    bool known[256] = {};
    KnownCodes() {
        for (int code = 0; code < 256; ++code) known[code] = cellCodeName(code) != nullptr;
    }
};

// One cell of the terrain, by its index in the tables.
template <typename Source>
Problem checkCell(const Source& source, int index) {
    static const KnownCodes codes;
    const int code = source.cell(index);
    const int level = index / cellsPerLevel;
    const int x = index % mapSize;
    const int y = index % cellsPerLevel / mapSize;
    if (!codes.known[code]) return say("cell (%d, %d, %d) holds unknown code %d", x, y, level, code);
    // Stairs lead only between levels that exist.
    if ((code == codeStairsDown && level == levelCount - 1) || (code == codeStairsUp && level == 0))
        return say("cell (%d, %d, %d) has stairs out of the world", x, y, level);
    return nullptr;
}

template <typename Source>
Problem checkTerrain(const Source& source, int cells) {
    Problem problem = nullptr;
    for (int index = 0; !problem && index < cells; ++index) problem = checkCell(source, index);
    return problem;
}

template <typename Source>
Problem checkUnit(const Source& source, int i) {
    const Unit& u = source.unit(i);
    if (u.active > 1) return say("unit %d active is %d", i, u.active);
    if (!onGrid(u.x, u.y, u.level)) return cellProblem(i, "cell", u.x, u.y, u.level);
    if (!onGrid(u.restX, u.restY, u.restLevel)) return cellProblem(i, "rest cell", u.restX, u.restY, u.restLevel);
    if (!onGrid(u.homeX, u.homeY, u.homeLevel)) return cellProblem(i, "home cell", u.homeX, u.homeY, u.homeLevel);
    if (!onGrid(u.destX, u.destY, u.destLevel))
        return cellProblem(i, "destination", u.destX, u.destY, u.destLevel);
    if (!onGrid(u.stepX, u.stepY, 0)) return cellProblem(i, "next step", u.stepX, u.stepY, 0);
    if (u.target < -1 || u.target >= unitCapacity) return say("unit %d target %d is not a unit", i, u.target);
    if (u.engaged > 1) return say("unit %d engaged is %d", i, u.engaged);
    if (u.engaged == 1 && (u.target < 0 || u.target == i))
        return say("unit %d is engaged with no other unit (target %d)", i, u.target);
    if (u.action != actionIdle && u.action != actionPursue && u.action != actionWalk)
        return say("unit %d action %d is unknown", i, u.action);
    if (u.picture >= imageCapacity) return say("unit %d picture %d is not an image slot", i, u.picture);
    if (u.nameFirst >= firstSyllableCount || u.nameMiddle >= middleSyllableCount || u.nameLast >= lastSyllableCount)
        return say("unit %d name (%d, %d, %d) is not in the name tables", i, u.nameFirst, u.nameMiddle, u.nameLast);
    if (u.xpLevel > highestCharacterLevel) return say("unit %d level %d is past %d", i, u.xpLevel, highestCharacterLevel);
    if (!countInRange(u.xp)) return say("unit %d xp %d is out of range", i, u.xp);
    if (!countInRange(u.xpValue)) return say("unit %d xp value %d is out of range", i, u.xpValue);
    if (!countInRange(u.goldValue)) return say("unit %d gold value %d is out of range", i, u.goldValue);
    if (!within(u.gold, -largestGold, largestGold)) return say("unit %d gold %g is out of range", i, double(u.gold));
    if (!within(u.maxHp, -largestPoints, largestPoints) || !within(u.hp, -largestPoints, largestPoints))
        return say("unit %d hit points %g of %g are out of range", i, double(u.hp), double(u.maxHp));
    if (!within(u.maxSp, 0.0f, largestPoints) || !within(u.sp, 0.0f, u.maxSp))
        return say("unit %d spell points %g of %g are out of range", i, double(u.sp), double(u.maxSp));
    if (!within(u.pixelOffsetX, -largestOffset, largestOffset) || !within(u.pixelOffsetY, -largestOffset, largestOffset))
        return say("unit %d drawing offset is out of range", i);
    if (u.lastOrderFrame < 0 || u.lastFightFrame < 0) return say("unit %d frame of its last order or fight is negative", i);
    if (u.active == 1) {
        if (!isKnownKind(u.kind)) return say("unit %d kind %d is unknown", i, u.kind);
        if (!(u.maxHp > 0.0f)) return say("unit %d maximum hit points %g are not positive", i, double(u.maxHp));
        if (!(u.hp > 0.0f)) return say("unit %d is active with %g hit points", i, double(u.hp));
        if (u.hp > u.maxHp) return say("unit %d hit points %g are above their maximum %g", i, double(u.hp), double(u.maxHp));
    }
    return nullptr;
}

// Rows that are items at all: the empty item, the catalogue, the merchant,
// the hand and the inventories. Every row is checked; these are the ones
// the game fills.
template <typename Source>
Problem checkItem(const Source& source, int i) {
    const Item& item = source.item(i);
    if (item.picture >= imageCapacity) return say("item %d picture %d is not an image slot", i, item.picture);
    if (item.itemType != 0 && !isWeaponType(item.itemType) && !isArmourType(item.itemType))
        return say("item %d type %d is unknown", i, item.itemType);
    if (item.templateId != 0 && !isCatalogueId(item.templateId))
        return say("item %d template %d is not in the catalogue", i, item.templateId);
    if (item.equipped > 1) return say("item %d equipped is %d", i, item.equipped);
    if (!within(item.weaponValue, -largestItemValue, largestItemValue) ||
        !within(item.armourValue, -largestItemValue, largestItemValue))
        return say("item %d weapon or armour value is out of range", i);
    return nullptr;
}

// At most one equipped item of each type in a unit's slots.
template <typename Source>
Problem checkInventory(const Source& source, int unit) {
    bool seen[256] = {};
    for (int s = 0; s < usableSlots; ++s) {
        const Item& item = source.item(inventorySlot(unit, s));
        if (item.picture == 0 || item.equipped != 1) continue;
        if (seen[item.itemType]) return say("unit %d wears two items of type %d", unit, item.itemType);
        seen[item.itemType] = true;
    }
    return nullptr;
}

template <typename Source>
Problem checkRoom(const Source& source, int i) {
    const Room& room = source.room(i);
    if (room.width == 0 && room.height == 0 && room.level == 0) return nullptr;  // an empty record
    if (room.level < 1 || room.level >= levelCount) return say("room %d level %d is not a dungeon level", i, room.level);
    if (room.width < 1 || room.height < 1 || room.width > templateSide || room.height > templateSide ||
        room.x >= mapSize || room.y >= mapSize)
        return say("room %d rectangle (%d, %d) %dx%d is off the grid", i, room.x, room.y, room.width, room.height);
    if (room.index != i) return say("room %d holds index %d", i, room.index);
    if (room.templateNumber > lastTemplate) return say("room %d template %d is unknown", i, room.templateNumber);
    return nullptr;
}

template <typename Source>
Problem checkRoomInRun(const Source& source, int r, int level) {
    if (source.room(r).level != level) return say("room %d of level %d lies on level %d", r, level, source.room(r).level);
    return nullptr;
}

// One run of rooms per level, in level order after the run of the level
// above, each room on its level.
template <typename Source>
Problem checkRoomRun(const Source& source, int level) {
    const int32_t first = source.firstRoom(level);
    const int32_t end = source.roomEnd(level);
    const int32_t previousEnd = level == 0 ? 0 : source.roomEnd(level - 1);
    if (level == 0 && (first != 0 || end != 0)) return say("the surface holds rooms %d to %d", first, end);
    // Not below 0 either: where only this level changed, the level above
    // need not have been checked yet.
    if (first < 0 || first < previousEnd || end < first || end > roomCapacity)
        return say("level %d rooms %d to %d are not a run of the table", level, first, end);
    Problem problem = nullptr;
    for (int r = first; !problem && r < end; ++r) problem = checkRoomInRun(source, r, level);
    return problem;
}

template <typename Source>
Problem checkRooms(const Source& source) {
    Problem problem = nullptr;
    for (int i = 0; !problem && i < roomCapacity; ++i) problem = checkRoom(source, i);
    for (int level = 0; !problem && level < levelCount; ++level) problem = checkRoomRun(source, level);
    return problem;
}

template <typename Source>
Problem checkStructure(const Source& source, int i) {
    const Structure& s = source.structure(i);
    if (s.inUse > 1) return say("structure %d in use is %d", i, s.inUse);
    if (s.inUse == 0) return nullptr;
    if (!onGrid(s.x, s.y, s.level)) return say("structure %d cell (%d, %d, %d) is off the grid", i, s.x, s.y, s.level);
    if (s.picture >= static_cast<uint32_t>(imageCapacity))
        return say("structure %d picture %u is not an image slot", i, s.picture);
    return nullptr;
}

// The hand and the frame counter.
template <typename Source>
Problem checkTrailer(const Source& source) {
    const int32_t handFull = source.handFull();
    if (handFull != 0 && handFull != 1) return say("hand full is %d", handFull);
    // A carried item must be known to be carried, or the next pick-up loses it.
    if (handFull == 0 && source.item(handSlot).picture != 0) return say("the hand holds an item but hand full is 0");
    if (source.item(handSlot).equipped != 0) return say("the carried item is marked equipped");
    // The frames of the last order and fight are int copies of the counter.
    const uint32_t frames = source.frameCounter();
    if (frames > lastFrame) return say("frame counter %u is out of range", frames);
    return nullptr;
}

template <typename Source>
Problem checkWorld(const Source& source, int cells, int inventoryOwners) {
    Problem problem = checkTerrain(source, cells);
    for (int i = 0; !problem && i < unitCapacity; ++i) problem = checkUnit(source, i);
    if (!problem) problem = checkRooms(source);
    for (int i = 0; !problem && i < structureCapacity; ++i) problem = checkStructure(source, i);
    const int itemRows = inventoryOwners == unitCapacity ? itemCapacity : inventorySlot(inventoryOwners, 0);
    for (int i = 0; !problem && i < itemRows; ++i) problem = checkItem(source, i);
    for (int u = 0; !problem && u < inventoryOwners; ++u) problem = checkInventory(source, u);
    if (!problem) problem = checkTrailer(source);
    return problem;
}

Problem checkLength(const std::vector<uint8_t>& image) {
    // A longer file comes cut one byte past the image.
    if (static_cast<int64_t>(image.size()) > worldImageSize())
        return say("longer than %lld bytes", static_cast<long long>(worldImageSize()));
    if (static_cast<int64_t>(image.size()) < worldImageSize())
        return say("%zu bytes, not %lld", image.size(), static_cast<long long>(worldImageSize()));
    return nullptr;
}

// Every check but those of the records holding a changed byte passed before,
// and their answers have not changed: the rest of the world is as it was.
template <typename Source>
Problem checkChanged(const Source& source, const std::vector<WorldSpan>& changed, int inventoryOwners) {
    const int64_t* blockStart = savedBlockOffsets.at;
    Problem problem = nullptr;
    for (const WorldSpan& span : changed) {
        if (span.first < 0 || span.length < 0 || span.first + span.length > worldImageSize())
            return say("bytes %lld to %lld are outside the image", static_cast<long long>(span.first),
                       static_cast<long long>(span.first + span.length));
        // The records of each block the span covers, first to last.
        for (int block = 0; !problem && block < savedBlockCount; ++block) {
            const int64_t from = std::max(span.first, blockStart[block]) - blockStart[block];
            const int64_t to = std::min(span.first + span.length, blockStart[block + 1]) - blockStart[block];
            if (from >= to) continue;
            auto records = [from, to](int64_t size, auto check) {
                Problem found = nullptr;
                for (int64_t r = from / size; !found && r <= (to - 1) / size; ++r) found = check(static_cast<int>(r));
                return found;
            };
            switch (block) {
                case blockTerrain: problem = records(1, [&](int i) { return checkCell(source, i); }); break;
                case blockUnits: problem = records(sizeof(Unit), [&](int i) { return checkUnit(source, i); }); break;
                case blockFirstRoomOfLevel:
                case blockRoomEndOfLevel:
                    // A run is bounded by the run of the level above.
                    problem = records(sizeof(int32_t), [&](int level) {
                        Problem found = checkRoomRun(source, level);
                        if (!found && level + 1 < levelCount) found = checkRoomRun(source, level + 1);
                        return found;
                    });
                    break;
                case blockRooms:
                    problem = records(sizeof(Room), [&](int r) {
                        Problem found = checkRoom(source, r);
                        for (int level = 0; !found && level < levelCount; ++level)
                            if (r >= source.firstRoom(level) && r < source.roomEnd(level)) found = checkRoomInRun(source, r, level);
                        return found;
                    });
                    break;
                case blockStructures: problem = records(sizeof(Structure), [&](int i) { return checkStructure(source, i); }); break;
                case blockItems:
                    problem = records(sizeof(Item), [&](int i) {
                        const int ownedEnd = inventoryOwners == unitCapacity ? itemCapacity : inventorySlot(inventoryOwners, 0);
                        if (i >= ownedEnd) return Problem{};
                        Problem found = checkItem(source, i);
                        if (!found && i >= inventorySlot(0, 0) && i < inventorySlot(inventoryOwners, 0))
                            found = checkInventory(source, (i - inventorySlot(0, 0)) / inventoryRows);
                        return found;
                    });
                    break;
                default: break;  // the trailer, checked below
            }
        }
        if (problem) return problem;
    }
    return checkTrailer(source);
}
}  // namespace

std::string checkWorldImage(const std::vector<uint8_t>& image) {
    if (const Problem problem = checkLength(image)) return problem;
    return words(checkWorld(ImageSource(image.data()), static_cast<int>(worldTerrainSize()), unitCapacity));
}

std::string checkChangedWorldImage(const std::vector<uint8_t>& image, const std::vector<WorldSpan>& changed) {
    if (const Problem problem = checkLength(image)) return problem;
    return words(checkChanged(ImageSource(image.data()), changed, unitCapacity));
}

std::string checkWorldTables(int inventoryOwners) {
    return words(checkWorld(TableSource{}, levelCount * cellsPerLevel, inventoryOwners));
}

std::string checkChangedWorldTables(const std::vector<WorldSpan>& changed, int inventoryOwners) {
    return words(checkChanged(TableSource{}, changed, inventoryOwners));
}
