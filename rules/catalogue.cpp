/*
 * Fills the item table with weapon and armour templates, each at the row of its own id, and copies
 * those rows out as starting stock and chest loot. buildCatalogue has to run before the other
 * steps, because a copy takes whatever the template row holds at that moment. A copy carries its
 * templateId with it, which is how a row in an inventory or the merchant's stock still finds its
 * name. Armour ids are computed, base id of the material plus piece number, and the name and id
 * checks undo the same sum.
 */
#include "rules/catalogue.h"

#include <cstdio>
#include <cstring>

#include "base/event_log.h"
#include "base/random.h"
#include "base/tables.h"
#include "rules/event_words.h"
#include "rules/items.h"

namespace {
// One weapon as buildCatalogue writes it into its row. weaponBase is a whole number; the
// weaponValue used in fights is set from it when copyItem makes a copy.
struct WeaponTemplate {
    int id;
    const char* name;
    uint16_t picture;
    uint8_t itemType;
    uint8_t weaponBase;
    uint8_t byte25;
    float armourValue;
    uint16_t price;
    uint8_t flags[5];
    uint8_t byte23;
};

// The weapons in id order, then the bag.
constexpr WeaponTemplate weaponTemplates[] = {
    {6110, "Dagger", 600, 2, 1, 0, 0.0f, 50, {1, 0, 1, 1, 1}, 1},
    {6111, "Knife", 601, 1, 2, 0, 0.0f, 180, {1, 1, 0, 0, 0}, 1},
    {6112, "Short Sword", 602, 1, 3, 0, 0.0f, 300, {1, 0, 0, 0, 1}, 1},
    {6113, "Gauche", 603, 2, 3, 1, 0.2f, 400, {0, 1, 0, 0, 0}, 1},
    {6114, "Long Sword", 604, 1, 4, 0, 0.0f, 430, {1, 0, 0, 0, 0}, 1},
    {6115, "Bastard Sword", 605, 1, 5, 0, 0.0f, 560, {1, 0, 0, 0, 0}, 1},
    {6116, "Kopesh", 606, 2, 5, 1, 0.0f, 700, {1, 1, 0, 0, 1}, 1},
    {6117, "Blade", 607, 1, 6, 0, 1.0f, 1000, {0, 1, 0, 0, 0}, 1},
    {6118, "Blade Ameliorated", 608, 1, 6, 1, 2.8f, 2000, {0, 1, 0, 0, 1}, 1},
    {6119, "Behead", 609, 1, 7, 0, 0.0f, 3000, {0, 1, 0, 0, 1}, 1},
    {6120, "Broadsword", 610, 1, 6, 1, 0.0f, 700, {1, 0, 0, 0, 0}, 1},
    {6121, "Horner", 611, 2, 8, 0, 0.0f, 2300, {0, 1, 0, 0, 1}, 1},
    {6122, "Glaive", 612, 1, 8, 1, 0.0f, 980, {1, 0, 0, 0, 0}, 1},
    {6123, "Saber", 613, 1, 8, 2, 2.0f, 1300, {1, 0, 0, 0, 0}, 1},
    {6124, "Saber Ameliorated", 614, 1, 8, 3, 4.0f, 2900, {1, 0, 0, 0, 1}, 1},
    {6125, "Whale Blade", 615, 1, 9, 0, 1.5f, 5000, {1, 0, 0, 0, 1}, 1},
    {6126, "Whale Blade Ameliorated", 616, 1, 9, 2, 3.3f, 10000, {1, 0, 0, 0, 1}, 1},
    {6127, "Two Handed Sword", 617, 1, 10, 0, 0.0f, 1200, {1, 0, 0, 0, 0}, 1},
    {6128, "Two Bladed Sword", 618, 1, 11, 0, 0.0f, 6000, {1, 0, 0, 0, 1}, 1},
    {6129, "Two Bladed Sword Ameliorated", 619, 1, 12, 0, 3.0f, 18600, {1, 0, 0, 0, 1}, 1},
    {6200, "Maul", 630, 1, 3, 0, 0.0f, 300, {0, 1, 0, 0, 0}, 1},
    {6201, "Morningstar", 631, 1, 5, 1, 0.0f, 600, {0, 1, 0, 0, 0}, 1},
    {6202, "Mace", 632, 1, 8, 0, 0.0f, 3000, {0, 1, 0, 0, 0}, 1},
    {6203, "War Mace", 633, 1, 8, 0, 0.0f, 3000, {0, 1, 0, 0, 0}, 1},
    {6316, "Hand Axe", 650, 2, 2, 0, 0.0f, 180, {0, 0, 0, 1, 0}, 1},
    {6317, "Axe", 651, 1, 3, 0, 0.0f, 380, {0, 0, 0, 1, 0}, 1},
    {7000, "Bag", 3000, 0, 0, 0, 0.0f, 30, {0, 0, 0, 0, 0}, 0},
};

// One entry stands for a run of 14 templates that share picture, armour value and price, so a
// Leather Hat costs 70 just as a Leather Suit does.
struct ArmourMaterial {
    int baseId;
    const char* word;
    uint16_t picture;
    float armourValue;
    uint16_t price;
    bool helmet;  // the heavy materials call their headgear a helmet
};

// The position matters: material numbers count from 1 in this order. Base ids must lie at least 14
// apart or the runs overlap; the closest pair, 8200 and 8220, leaves 8214 to 8219 unused.
constexpr ArmourMaterial armourMaterials[8] = {
    {8100, "Robe", 730, 0.1f, 30, false},
    {8130, "Leather", 740, 0.2f, 70, false},
    {8170, "Studded Leather", 741, 0.3f, 120, false},
    {8200, "Chain", 742, 0.4f, 160, false},
    {8220, "Scale", 743, 0.5f, 210, false},
    {8250, "Plate", 744, 0.6f, 280, true},
    {8280, "Full Plate", 745, 0.7f, 350, true},
    {8320, "Magic", 746, 0.9f, 600, true},
};

// The index is the piece number, which is added to both the base id and the item type, so
// reordering the words renames existing items. Piece 1 must stay the headgear, because the helmet
// wording tests for it.
constexpr const char* pieceWords[armourPieceCount] = {
    "Suit",  "Hat",  "Cape",   "Georget", "Scaling", "Torso",   "Greeves",
    "Bracers", "Ring", "Gloves", "Shield", "Sleeves", "Circlet", "Boots",
};

// "Material Piece" for every armour template, composed once.
struct ArmourNames {
    // The longest names, such as "Studded Leather Georget", need 24 bytes with the terminator;
    // snprintf would cut off anything beyond 40.
    char text[8][armourPieceCount][40];
    ArmourNames() {
        for (int m = 0; m < 8; ++m)
            for (int p = 0; p < armourPieceCount; ++p)
                std::snprintf(text[m][p], sizeof(text[m][p]), "%s %s", armourMaterials[m].word,
                              p == 1 && armourMaterials[m].helmet ? "Helmet" : pieceWords[p]);
    }
};

// Composed on the first call and kept until the program ends, so pointers into the text stay valid
// for callers of itemName.
const ArmourNames& armourNames() {
    static const ArmourNames names;
    return names;
}

// Call it after the copy, since name and price are read from the filled slot. A negative slot
// means the inventory was full.
void logLoot(int unit, int slot) {
    if (slot < 0) {
        logEvent("%s found loot but has no room for it", unitCalled(unit));
        return;
    }
    const int row = inventorySlot(unit, slot);
    logEvent("%s found %s (%d GP)", unitCalled(unit), itemName(row), items[row].price);
}

// One catalogue item into the unit's first free slot; nothing when full.
void giveTemplate(int unit, int templateId) {
    const int slot = freeInventorySlot(unit);
    if (slot >= 0) copyItem(inventorySlot(unit, slot), templateId);
    logLoot(unit, slot);
}

// A random piece of the material; the piece is drawn only when there is room.
void givePiece(int unit, int material) {
    // With material 2 and a draw of 3 the slot receives 8130 + 3 = 8133, a Leather Georget.
    const int slot = freeInventorySlot(unit);
    if (slot >= 0) copyItem(inventorySlot(unit, slot), armourBaseId(material) + randomBelow(armourPieceCount));
    logLoot(unit, slot);
}
}  // namespace

// The material must be 1..8, as the index is not checked; 1 gives 8100.
int armourBaseId(int material) { return armourMaterials[material - 1].baseId; }

void buildCatalogue() {
    // A picture of 0 is what freeInventorySlot takes for an empty slot, so the empty item has to
    // be all zeros.
    std::memset(&items[emptyItem], 0, sizeof(Item));
    for (const WeaponTemplate& w : weaponTemplates) {
        // The id is the row number itself, so the table has to reach past the highest id written,
        // 8320 + 13 = 8333.
        Item& item = items[w.id];
        item.picture = w.picture;
        item.templateId = w.id;
        item.itemType = w.itemType;
        item.weaponBase = w.weaponBase;
        item.reserved25 = w.byte25;
        // A weapon without armour leaves the cleared field alone.
        if (w.armourValue != 0.0f) item.armourValue = w.armourValue;
        item.price = w.price;
        std::memcpy(item.flags, w.flags, sizeof(item.flags));
        item.reserved23 = w.byte23;
    }
    for (const ArmourMaterial& m : armourMaterials) {
        for (int p = 0; p < armourPieceCount; ++p) {
            Item& item = items[m.baseId + p];
            item.picture = m.picture;
            item.templateId = m.baseId + p;
            // Pieces take the types 10 to 23, one for each piece number whatever the material.
            item.itemType = static_cast<uint8_t>(10 + p);
            item.armourValue = m.armourValue;
            item.price = m.price;
            std::memset(item.flags, 1, sizeof(item.flags));
        }
    }
}

// Overwrites the rows without looking for a free slot, so it suits a reset and not a game in
// progress.
void stockStartingItems() {
    copyItem(inventorySlot(0, 0), 6110);
    copyItem(merchantStock + 0, 6110);
    copyItem(merchantStock + 1, 6111);
    copyItem(merchantStock + 2, 6200);
    copyItem(merchantStock + 3, 6316);
}

const char* itemName(int item) {
    const int64_t id = items[item].templateId;
    for (const WeaponTemplate& w : weaponTemplates)
        if (w.id == id) return w.name;
    for (int m = 0; m < 8; ++m) {
        // Only a distance of 0 to 13 is a piece of this material: id 8133 lies 3 above 8130 and
        // matches, while 8145 lies 15 above and falls in the gap.
        const int64_t piece = id - armourMaterials[m].baseId;
        if (piece >= 0 && piece < armourPieceCount) return armourNames().text[m][piece];
    }
    return "";
}

bool isCatalogueId(int id) {
    for (const WeaponTemplate& w : weaponTemplates)
        if (w.id == id) return true;
    for (const ArmourMaterial& m : armourMaterials)
        if (id >= m.baseId && id - m.baseId < armourPieceCount) return true;
    return false;
}

// Levels below 1 or above 9 leave draws at 0, so nothing is given and no random number is used.
void giveLoot(int level, int unit) {
    int draws = 0;
    if (level == 1) draws = 1;
    if (level >= 2 && level <= 9) draws = 2;
    for (int draw = 0; draw < draws; ++draw) {
        // Values of k without a branch give nothing: on level 1 that is 4 and 5, so two chests in
        // five are empty. From level 2 on, both draws may succeed and fill two slots.
        const int k = randomBelow(5) + 1;
        if (level == 1) {
            if (k == 1 || k == 2) givePiece(unit, 1);
            if (k == 3) giveTemplate(unit, 6110);
        } else if (level == 2) {
            if (k == 1) givePiece(unit, 1);
            if (k == 2) givePiece(unit, 2);
            if (k == 3) giveTemplate(unit, 6111);
        } else if (level == 3) {
            if (k == 1 || k == 2) givePiece(unit, 2);
            if (k == 3) giveTemplate(unit, 6112);
        } else {
            // Reached for levels 4 to 9 only, and here just k == 5 gives nothing.
            if (k == 1 || k == 2) givePiece(unit, 3);
            if (k == 3) giveTemplate(unit, 6114);
            if (k == 4) giveTemplate(unit, 6115);
        }
    }
}
