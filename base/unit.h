// The creature record. A saved game stores the unit table as its byte image,
// so every offset here, reserved bytes included, is part of the file format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct Unit {
    uint8_t reserved0[4];
    uint8_t active;             // 4
    uint8_t reserved5[7];
    int32_t homeRoom;           // 12
    uint8_t reserved16[4];
    int32_t reserved20;         // 20
    int32_t reserved24;         // 24
    uint8_t reserved28[60];
    int32_t orderLock;          // 88: non-zero keeps the unit out of gold pooling and walk orders
    uint8_t reserved92[10];
    uint16_t x;                 // 102
    uint16_t y;                 // 104
    uint16_t level;             // 106
    uint8_t reserved108[20];
    uint16_t createdMark;       // 128: 1 once the unit was made
    uint16_t destX;             // 130
    uint16_t destY;             // 132
    uint16_t stepX;             // 134
    uint16_t stepY;             // 136
    uint8_t reserved138[2];
    int16_t target;             // 140
    uint8_t reserved142[2];
    uint16_t action;            // 144: 0 idle, 1 pursue, 3 walk
    uint8_t reserved146[10];
    float pixelOffsetX;         // 156
    float pixelOffsetY;         // 160
    uint16_t occupancyMark;     // 164: 1 marks the unit's cell occupied for the path search
    uint8_t reserved166[2];
    uint16_t picture;           // 168
    uint16_t kind;              // 170
    uint8_t reserved172[15];
    uint8_t attackBytes[4];     // 187
    uint8_t reserved191[5];
    uint8_t defenceBytes[4];    // 196
    uint8_t reserved200[6];
    uint16_t nameFirst;         // 206
    uint16_t nameMiddle;        // 208
    uint16_t nameLast;          // 210
    uint8_t xpLevel;            // 212
    uint8_t reserved213[3];
    int32_t xp;                 // 216
    uint8_t reserved220[4];
    float gold;                 // 224
    uint8_t reserved228[20];
    uint8_t tier;               // 248
    uint8_t reserved249[3];
    float maxHp;                // 252
    float hp;                   // 256
    uint16_t kindRoll;          // 260: rolled when a kind 1 or 174 unit is made
    uint16_t kindRollCopy;      // 262: the roll again, as made
    float maxSp;                // 264
    float sp;                   // 268
    float stamina;              // 272: a party member's, rolled when the party is made
    float staminaCopy;          // 276: the same roll again
    uint8_t hiddenOnMap;        // 280
    uint8_t reserved281[43];
    int32_t attack;             // 324
    int32_t defence;            // 328
    float reserved332;          // 332
    uint8_t reserved336[21];
    uint8_t condition;          // 357
    uint8_t reserved358;        // 358
    uint8_t reserved359;        // 359
    uint8_t reserved360[4];
    int32_t xpValue;            // 364
    int32_t goldValue;          // 368
    float reserved372;          // 372
    uint8_t reserved376[92];
    // Three 16-bit values in the order x, y, level, like the position at 102; the home cell
    // follows in the same form.
    uint16_t restX;             // 468
    uint16_t restY;             // 470
    uint16_t restLevel;         // 472
    uint16_t homeX;             // 474
    uint16_t homeY;             // 476
    uint16_t homeLevel;         // 478
    uint8_t homeLabel;          // 480
    uint8_t reserved481[3];     // 481
    uint8_t reserved484[3];     // 484
    uint8_t reserved487[3];
    uint8_t engaged;            // 490
    uint8_t reserved491[31];
    uint16_t reserved522;       // 522
    uint16_t destLevel;         // 524
    uint8_t reserved526[30];
    // Signed, whereas game.frameCounter is unsigned: comparing the two directly turns a negative
    // value here into a huge one.
    int32_t lastFightFrame;     // 556
    int32_t lastOrderFrame;     // 560
    uint8_t reserved564[80];
};

static_assert(std::is_standard_layout_v<Unit> && std::is_trivially_copyable_v<Unit>);
static_assert(sizeof(Unit) == 644);
static_assert(offsetof(Unit, active) == 4);
static_assert(offsetof(Unit, homeRoom) == 12);
static_assert(offsetof(Unit, reserved20) == 20);
static_assert(offsetof(Unit, reserved24) == 24);
static_assert(offsetof(Unit, orderLock) == 88);
static_assert(offsetof(Unit, x) == 102);
static_assert(offsetof(Unit, y) == 104);
static_assert(offsetof(Unit, level) == 106);
static_assert(offsetof(Unit, createdMark) == 128);
static_assert(offsetof(Unit, destX) == 130);
static_assert(offsetof(Unit, destY) == 132);
static_assert(offsetof(Unit, stepX) == 134);
static_assert(offsetof(Unit, stepY) == 136);
static_assert(offsetof(Unit, target) == 140);
static_assert(offsetof(Unit, action) == 144);
static_assert(offsetof(Unit, pixelOffsetX) == 156);
static_assert(offsetof(Unit, pixelOffsetY) == 160);
static_assert(offsetof(Unit, occupancyMark) == 164);
static_assert(offsetof(Unit, picture) == 168);
static_assert(offsetof(Unit, kind) == 170);
static_assert(offsetof(Unit, attackBytes) == 187);
static_assert(offsetof(Unit, defenceBytes) == 196);
static_assert(offsetof(Unit, nameFirst) == 206);
static_assert(offsetof(Unit, nameMiddle) == 208);
static_assert(offsetof(Unit, nameLast) == 210);
static_assert(offsetof(Unit, xpLevel) == 212);
static_assert(offsetof(Unit, xp) == 216);
static_assert(offsetof(Unit, gold) == 224);
static_assert(offsetof(Unit, tier) == 248);
static_assert(offsetof(Unit, maxHp) == 252);
static_assert(offsetof(Unit, hp) == 256);
static_assert(offsetof(Unit, kindRoll) == 260);
static_assert(offsetof(Unit, kindRollCopy) == 262);
static_assert(offsetof(Unit, maxSp) == 264);
static_assert(offsetof(Unit, sp) == 268);
static_assert(offsetof(Unit, stamina) == 272);
static_assert(offsetof(Unit, staminaCopy) == 276);
static_assert(offsetof(Unit, hiddenOnMap) == 280);
static_assert(offsetof(Unit, attack) == 324);
static_assert(offsetof(Unit, defence) == 328);
static_assert(offsetof(Unit, reserved332) == 332);
static_assert(offsetof(Unit, condition) == 357);
static_assert(offsetof(Unit, reserved358) == 358);
static_assert(offsetof(Unit, reserved359) == 359);
static_assert(offsetof(Unit, xpValue) == 364);
static_assert(offsetof(Unit, goldValue) == 368);
static_assert(offsetof(Unit, reserved372) == 372);
static_assert(offsetof(Unit, restX) == 468);
static_assert(offsetof(Unit, restY) == 470);
static_assert(offsetof(Unit, restLevel) == 472);
static_assert(offsetof(Unit, homeX) == 474);
static_assert(offsetof(Unit, homeY) == 476);
static_assert(offsetof(Unit, homeLevel) == 478);
static_assert(offsetof(Unit, homeLabel) == 480);
static_assert(offsetof(Unit, reserved481) == 481);
static_assert(offsetof(Unit, reserved484) == 484);
static_assert(offsetof(Unit, engaged) == 490);
static_assert(offsetof(Unit, reserved522) == 522);
static_assert(offsetof(Unit, destLevel) == 524);
static_assert(offsetof(Unit, lastFightFrame) == 556);
static_assert(offsetof(Unit, lastOrderFrame) == 560);

// The kind decides, not the row: a unit beyond the first partySize rows counts too if its kind is
// 1 or 12.
inline bool isPartyKind(int kind) { return kind == 1 || kind == 12; }

// The rows of the unit table: the party first, then the monsters a new world
// places; rows past monsterEnd stay free for what the game adds later.
inline constexpr int partySize = 7;
inline constexpr int firstMonster = 100;
// Not the end of the table: a pass that must also reach units added later has to run on to
// unitCapacity.
inline constexpr int monsterEnd = 400;

// What `action` says the unit is doing.
inline constexpr uint16_t actionIdle = 0;
// These numbers are stored in saved records, so renumbering them would change what units in
// existing saves are doing.
inline constexpr uint16_t actionPursue = 1;  // step toward destX, destY with a pursuit request
inline constexpr uint16_t actionWalk = 3;    // walk to destX, destY, destLevel
