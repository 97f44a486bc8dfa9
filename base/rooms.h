// Rooms carved by the generator and structures built by the party. Both
// tables are saved as byte images.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct Room {
    uint16_t x;              // 0: left column
    uint16_t y;              // 2: lowest row
    uint16_t width;          // 4
    uint16_t height;         // 6
    uint16_t level;          // 8
    uint8_t reserved10;
    uint8_t reserved11;
    int32_t index;           // 12: its own index in the table
    uint8_t templateNumber;  // 16: the room template it was made from
    uint8_t reserved17[3];
};

static_assert(std::is_standard_layout_v<Room> && std::is_trivially_copyable_v<Room>);
static_assert(sizeof(Room) == 20);
static_assert(offsetof(Room, width) == 4);
static_assert(offsetof(Room, height) == 6);
static_assert(offsetof(Room, level) == 8);
static_assert(offsetof(Room, index) == 12);
static_assert(offsetof(Room, templateNumber) == 16);

// The one kind of structure the party builds.
inline constexpr int castleKind = 3001;

struct Structure {
    uint16_t x;               // 0
    uint16_t y;               // 2
    uint16_t level;           // 4
    uint8_t inUse;            // 6
    uint8_t disabled;         // 7
    uint8_t reserved8[4];
    uint16_t structureKind;   // 12: 3001 is the castle
    uint8_t reserved14[12];
    int16_t reserved26;       // 26: 30 when built
    int16_t reserved28;       // 28: 30 when built
    uint8_t reserved30[2];
    uint32_t picture;         // 32
    uint8_t reserved36[4];
};

static_assert(std::is_standard_layout_v<Structure> && std::is_trivially_copyable_v<Structure>);
static_assert(sizeof(Structure) == 40);
static_assert(offsetof(Structure, level) == 4);
static_assert(offsetof(Structure, inUse) == 6);
static_assert(offsetof(Structure, disabled) == 7);
static_assert(offsetof(Structure, structureKind) == 12);
static_assert(offsetof(Structure, reserved26) == 26);
static_assert(offsetof(Structure, reserved28) == 28);
static_assert(offsetof(Structure, picture) == 32);
