// Cell codes of the terrain grid and the properties the path search reads.
// A cell's byte says what it is made of and which furniture stands on it.
#pragma once
#include <cstdint>

// The codes the generator and the rules write or test by name.
inline constexpr uint8_t codeVoid = 0;
inline constexpr uint8_t codeFloor = 60;
inline constexpr uint8_t codeWall = 61;
inline constexpr uint8_t codeMarbleFloor = 68;
inline constexpr uint8_t codeDoor = 70;
inline constexpr uint8_t codeStairsUp = 76;
inline constexpr uint8_t codeStairsDown = 77;
inline constexpr uint8_t codeSpentSource = 78;
inline constexpr uint8_t codeSource = 79;
inline constexpr uint8_t codeSpawn = 80;
inline constexpr uint8_t codeSpentSpawn = 81;
inline constexpr uint8_t codeTrap = 82;
inline constexpr uint8_t codeDisabledTrap = 83;
inline constexpr uint8_t codeFountain = 84;
inline constexpr uint8_t codeDrunkFountain = 85;
inline constexpr uint8_t codeCandelabrum = 86;
inline constexpr uint8_t codeExtinctCandelabrum = 87;
inline constexpr uint8_t codeCoffin = 88;
inline constexpr uint8_t codeOpenCoffin = 89;
inline constexpr uint8_t codeChest = 90;
inline constexpr uint8_t codeOpenChest = 91;
inline constexpr uint8_t codeScrolls = 100;
inline constexpr uint8_t codeCircle = 108;
inline constexpr uint8_t codeAflameCircle = 109;
inline constexpr uint8_t codeGoldenCircle = 111;
inline constexpr uint8_t codeAltar = 112;
inline constexpr uint8_t codeDarkAltar = 113;
inline constexpr uint8_t codeJewelledAltar = 116;
inline constexpr uint8_t codeTorch = 128;
inline constexpr uint8_t codePillar = 160;
inline constexpr uint8_t codeBones = 161;
inline constexpr uint8_t codeCleanedBones = 162;
inline constexpr uint8_t codePillarMode6 = 163;

// Landscape: what the surface is made of.
inline constexpr uint8_t codePlain = 10;
inline constexpr uint8_t codeForest = 11;
inline constexpr uint8_t codeFruitForest = 12;
inline constexpr uint8_t codeGreyForest = 13;
inline constexpr uint8_t codeWater = 14;
inline constexpr uint8_t codeDeepWater = 15;
inline constexpr uint8_t codeSwamp = 16;
inline constexpr uint8_t codeDesert = 17;
inline constexpr uint8_t codeHills = 18;
inline constexpr uint8_t codeMountain = 19;
inline constexpr uint8_t codeHighMountain = 20;
inline constexpr uint8_t codeLeafForest = 21;
inline constexpr uint8_t codeRoad = 22;
inline constexpr uint8_t codeForestB = 23;
inline constexpr uint8_t codeForestC = 24;
inline constexpr uint8_t codeVillage = 180;  // 180..184: the five villages
inline constexpr uint8_t codeCastle = 189;
inline constexpr uint8_t codeGrotto = 190;
inline constexpr uint8_t codeMine = 191;
inline constexpr uint8_t codeIronMine = 192;
inline constexpr uint8_t codeLeafForest2 = 193;

extern float terrainCost[256];

// Fills terrainCost; once at start-up.
void buildTerrainCosts();

// The code's name ("floor", "stairs up" ...); nullptr for a code the game
// does not know (a loaded world never holds one).
const char* cellCodeName(int code);
// The code's printable character ('<' for floor, '=' for wall ...); 0 when
// it has none.
char cellCodeChar(int code);
// The code a unit leaves behind when it uses the furniture; the code itself
// when there is nothing to use.
int cellUsedForm(int code);

// Never entered by the path search.
bool isBlockingCode(int code);
// Ground a diagonal step may cut across.
bool isOpenGroundCode(int code);
// Void and wall: what the wall-gap pass and the castle command treat as shut.
inline bool isClosedCode(int code) { return code == codeVoid || code == codeWall; }
