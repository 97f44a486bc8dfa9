/*
 * Checks copyItem byte by byte and freeInventorySlot slot by slot against the shared item table.
 * Inventories, templates and the empty item are rows of that one table, so the tests address rows
 * by index and copy between them. Raw bytes are compared because a copy must also leave certain
 * destination bytes alone.
 */
#include <cstring>

#include "rules/items.h"
#include "test_support.h"

using Items = WorldTest;

namespace {
uint8_t* bytesOf(int item) { return reinterpret_cast<uint8_t*>(&items[item]); }

// Bytes that copyItem carries over; weaponValue (28..31) is rewritten after.
bool isCopiedByte(int offset) {
    return offset <= 8 || (offset >= 10 && offset <= 25) || (offset >= 28 && offset <= 52) ||
           (offset >= 70 && offset <= 81);
}
}  // namespace

TEST_F(Items, CopyTransfersExactlyTheListedBytes) {
    const int source = 20000, destination = 20001;
    // Two different fills tell the cases apart: 0xAB in the destination means copied, 0x11 means
    // left alone, as for bytes 9, 26, 27 and 53 to 69.
    std::memset(bytesOf(source), 0xAB, sizeof(Item));
    std::memset(bytesOf(destination), 0x11, sizeof(Item));
    copyItem(destination, source);
    for (int offset = 0; offset < static_cast<int>(sizeof(Item)); ++offset) {
        if (offset >= 28 && offset <= 31) continue;
        const uint8_t expected = isCopiedByte(offset) ? 0xAB : 0x11;
        EXPECT_EQ(bytesOf(destination)[offset], expected) << "byte " << offset;
        EXPECT_EQ(bytesOf(source)[offset], 0xAB) << "source byte " << offset;
    }
    // 0xAB is 171, so the float has to be converted from the base; four raw 0xAB bytes would not
    // read as 171.
    EXPECT_EQ(items[destination].weaponValue, 171.0f);  // weaponBase 0xAB
}

TEST_F(Items, CopyResetsWeaponValueEvenOntoItself) {
    const int slot = inventorySlot(2, 7);
    copyItem(slot, 6123);  // Saber
    // A stale value that the self-copy must replace with the Saber's base of 8, while the other
    // bytes stay as they were.
    items[slot].weaponValue = 99.5f;
    items[slot].equipped = 1;
    std::vector<uint8_t> before(bytesOf(slot), bytesOf(slot) + sizeof(Item));
    copyItem(slot, slot);
    EXPECT_EQ(items[slot].weaponValue, 8.0f);
    for (int offset = 0; offset < static_cast<int>(sizeof(Item)); ++offset)
        if (offset < 28 || offset > 31) {
            EXPECT_EQ(bytesOf(slot)[offset], before[offset]) << offset;
        }
}

TEST_F(Items, CopyingTheEmptyItemEmptiesTheRow) {
    const int slot = inventorySlot(0, 0);
    ASSERT_NE(items[slot].picture, 0);
    copyItem(slot, emptyItem);
    EXPECT_EQ(items[slot].picture, 0);
    EXPECT_EQ(items[slot].templateId, 0);
    EXPECT_EQ(items[slot].weaponValue, 0.0f);
}

TEST_F(Items, FreeSlotIsTheFirstEmptyOfTheFortyFiveUsable) {
    const int unit = 3599;  // the last unit's inventory still lies inside the table
    EXPECT_EQ(freeInventorySlot(unit), 0);
    copyItem(inventorySlot(unit, 0), 6110);
    copyItem(inventorySlot(unit, 2), 6110);
    EXPECT_EQ(freeInventorySlot(unit), 1);
    for (int slot = 0; slot < 45; ++slot) copyItem(inventorySlot(unit, slot), 8100);
    // Slots 45..59 are empty but never offered.
    EXPECT_EQ(freeInventorySlot(unit), -1);
    // Slot 44 is the last usable index, so this catches a search that stops one short.
    copyItem(inventorySlot(unit, 44), emptyItem);
    EXPECT_EQ(freeInventorySlot(unit), 44);
}
