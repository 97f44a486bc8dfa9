// The item catalogue: templates written into their rows of the item table,
// the names of catalogue ids, and the loot of chests.
#pragma once

// Writes row 0 as the empty item and every template at the row of its id.
void buildCatalogue();
// The copies a world reset starts with: unit 0's dagger and the first
// merchant rows.
void stockStartingItems();
// Catalogue name of the item's templateId; "" for an empty row or an unknown id.
const char* itemName(int item);
// Whether id names a template of the catalogue.
bool isCatalogueId(int id);
// Chest loot for a unit on the given level: catalogue items into free slots.
void giveLoot(int level, int unit);

// Armour materials 1..8: the id of piece 0, and how many pieces each has.
int armourBaseId(int material);
inline constexpr int armourPieceCount = 14;
