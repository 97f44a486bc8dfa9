// The item record. What an item is for follows from its row of the item table;
// the table is saved as its byte image, so the layout is part of the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct Item {
    uint8_t reserved0;          // 0
    uint8_t reserved1;          // 1
    uint16_t picture;           // 2: 0 = the row holds no item
    int32_t templateId;         // 4
    uint8_t reserved8;          // 8
    uint8_t reserved9;
    uint16_t reserved10;        // 10
    uint16_t reserved12;        // 12
    uint8_t reserved14;         // 14
    uint8_t reserved15;         // 15
    uint8_t flags[5];           // 16
    uint8_t itemType;           // 21: 1, 2 weapons; 10..23 armour
    uint8_t equipped;           // 22
    uint8_t reserved23;         // 23
    uint8_t weaponBase;         // 24
    uint8_t reserved25;         // 25
    uint8_t reserved26[2];
    float weaponValue;          // 28
    uint8_t reserved32[4];      // 32
    float armourValue;          // 36
    uint8_t reserved40[13];     // 40..52
    uint8_t reserved53[17];
    uint16_t reserved70;        // 70
    uint16_t price;             // 72
    uint16_t reserved74;        // 74
    uint16_t reserved76;        // 76
    uint16_t reserved78;        // 78
    uint16_t reserved80;        // 80
    uint8_t reserved82[34];     // 82..115, never copied
};

static_assert(std::is_standard_layout_v<Item> && std::is_trivially_copyable_v<Item>);
static_assert(sizeof(Item) == 116);
static_assert(offsetof(Item, picture) == 2);
static_assert(offsetof(Item, templateId) == 4);
static_assert(offsetof(Item, reserved8) == 8);
static_assert(offsetof(Item, reserved10) == 10);
static_assert(offsetof(Item, reserved12) == 12);
static_assert(offsetof(Item, reserved14) == 14);
static_assert(offsetof(Item, flags) == 16);
static_assert(offsetof(Item, itemType) == 21);
static_assert(offsetof(Item, equipped) == 22);
static_assert(offsetof(Item, reserved23) == 23);
static_assert(offsetof(Item, weaponBase) == 24);
static_assert(offsetof(Item, reserved25) == 25);
static_assert(offsetof(Item, weaponValue) == 28);
static_assert(offsetof(Item, reserved32) == 32);
static_assert(offsetof(Item, armourValue) == 36);
static_assert(offsetof(Item, reserved40) == 40);
static_assert(offsetof(Item, reserved70) == 70);
static_assert(offsetof(Item, price) == 72);
static_assert(offsetof(Item, reserved74) == 74);
static_assert(offsetof(Item, reserved80) == 80);
static_assert(offsetof(Item, reserved82) == 82);

// Item types 1 and 2 are weapons (two hands), 10 to 23 the armour pieces.
inline bool isWeaponType(int type) { return type == 1 || type == 2; }
inline bool isArmourType(int type) { return type >= 10 && type <= 23; }

// Rows of the item table with a fixed purpose.
inline constexpr int emptyItem = 0;
inline constexpr int merchantStock = 9000;  // merchantStockRows rows
inline constexpr int merchantStockRows = 60;
inline constexpr int handSlot = 9300;
// Every unit owns inventoryRows rows of the item table; only the first
// usableSlots are ever filled or shown.
inline constexpr int inventoryRows = 60;
inline constexpr int usableSlots = 45;
inline constexpr int inventorySlot(int unit, int slot) { return 10000 + unit * inventoryRows + slot; }
