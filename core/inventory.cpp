// The inventory panel of the selected unit and, near a castle, the merchant
// beneath it. Items travel between slots, units and the merchant in the hand
// row of the item table; the pointer only says which slot it is over.
#include <algorithm>
#include <cstdint>

#include "base/bounds.h"
#include "base/config.h"
#include "base/event_log.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/view.h"
#include "core/blocks.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/pick_ids.h"
#include "render/text.h"
#include "rules/behaviour.h"
#include "rules/catalogue.h"
#include "rules/event_words.h"
#include "rules/items.h"

namespace {
constexpr int socketPicture = 780;
constexpr int slotsPerPage = 9;
constexpr int lastPage = 4;

// Beside the whole armour series of its level's material (rows 9000..9013),
// each castle level sells up to five weapons (rows 9014..9018); 0 = none.
constexpr int weaponsOnSale = 5;
constexpr int merchantWeapons[9][weaponsOnSale] = {
    {},
    {6111, 6112, 6113, 6200, 6316},
    {6114, 6115, 6116, 6201, 6317},
    {6117, 6118, 6119, 6201, 6317},
    {6120, 6121, 6122, 6201, 6317},
    {6123, 6124, 6202, 0, 0},
    {6125, 6126, 0, 0, 0},
    {6127, 6203, 0, 0, 0},
    {6128, 6129, 0, 0, 0},
};

bool isEmpty(int row) { return items[row].picture == 0; }

int inventoryRow(int slot) { return inventorySlot(game.selectedUnit, game.inventoryPage * slotsPerPage + slot); }
int merchantRow(int slot) { return merchantStock + game.merchantPage * slotsPerPage + slot; }

// The anchor is wherever the pointer was when I was pressed, which a script or
// a recording may put anywhere an int reaches. Places are worked out wide and
// held within a reach past which every place draws nothing alike.
constexpr int64_t farOff = int64_t{1} << 20;
int panelPlace(int64_t place) { return static_cast<int>(std::clamp(place, -farOff, farOff)); }
int anchorX(int offset) { return panelPlace(int64_t{settings.inventoryX} + offset); }
int anchorY(int offset) { return panelPlace(int64_t{settings.inventoryY} + offset); }

int slotX(int slot) { return anchorX(16 * (slot % 3)); }
int inventorySlotY(int slot) { return anchorY(16 * (slot / 3)); }
int merchantSlotY(int slot) { return anchorY(-64 + 16 * (slot / 3)); }

void stockLevel(int level) {
    for (int piece = 0; piece < armourPieceCount; ++piece)
        copyItem(merchantStock + piece, armourBaseId(level) + piece);
    for (int w = 0; w < weaponsOnSale; ++w)
        if (merchantWeapons[level][w] != 0) copyItem(merchantStock + armourPieceCount + w, merchantWeapons[level][w]);
}

// Emptied and filled again every frame, so buying never runs the merchant out.
void refillStock() {
    for (int row = merchantStock; row < merchantStock + merchantStockRows; ++row) copyItem(row, emptyItem);
    const int level = units[game.selectedUnit].level;
    if (level < 1 || level > 8) return;
    for (int s = 0; s < structureCapacity; ++s) {
        const Structure& structure = structures[s];
        if (structure.structureKind == castleKind && structure.disabled == 0 && structure.level == level)
            stockLevel(level);
    }
}

void drawSlot(int x, int y, int row, int pickId, bool markWorn) {
    drawSprite(x, y, socketPicture);
    pickImage(x, y, socketPicture, pickId);
    drawSprite(x, y, items[row].picture);
    if (markWorn && items[row].equipped == 1) {
        formatText("E");
        drawText(x + 1, y + 7, 255, 255, 255);
    }
}

void drawPanels(bool merchantOpen) {
    formatText("Inventory Page %d (Use PAD + -)", game.inventoryPage + 1);
    drawText(anchorX(0), anchorY(54), 255, 255, 255);
    for (int slot = 0; slot < slotsPerPage; ++slot)
        drawSlot(slotX(slot), inventorySlotY(slot), inventoryRow(slot), inventoryPickBase + slot, true);
    if (!merchantOpen) return;
    formatText("Merchant Page %d (Use PAD / *)", game.merchantPage + 1);
    drawText(anchorX(0), anchorY(-10), 255, 255, 255);
    for (int slot = 0; slot < slotsPerPage; ++slot)
        drawSlot(slotX(slot), merchantSlotY(slot), merchantRow(slot), merchantPickBase + slot, false);
}

void drawTooltip(int row, int x, int y) {
    if (isEmpty(row)) return;
    formatText("%s %d GP", itemName(row), items[row].price);
    drawText(x, y + 10, 255, 255, 255);
    formatText("W%.2f A%.2f", static_cast<double>(items[row].weaponValue),
               static_cast<double>(items[row].armourValue));
    drawText(x + 10, y + 3, 255, 255, 255);
}

// Of each item type at most one of the reachable slots is worn; a right click
// on the worn one takes it off, on another of its type does nothing.
void toggleWorn(int row) {
    const int type = items[row].itemType;
    bool typeWorn = false;
    for (int s = 0; s < usableSlots; ++s) {
        const Item& other = items[inventorySlot(game.selectedUnit, s)];
        if (other.itemType == type && other.equipped == 1) typeWorn = true;
    }
    if (typeWorn && items[row].equipped == 1) items[row].equipped = 0;
    if (!typeWorn) items[row].equipped = 1;
}

void handleInventorySlot(int row, int x, int y) {
    drawTooltip(row, x, y);
    if (keyDown(vkMouseLeft)) {
        if (game.handFull == 0 && !isEmpty(row)) {
            // Whatever leaves the slots is no longer worn.
            items[row].equipped = 0;
            game.handFull = 1;
            copyItem(handSlot, row);
            copyItem(row, emptyItem);
        } else if (game.handFull == 1 && isEmpty(row)) {
            game.handFull = 0;
            copyItem(row, handSlot);
            copyItem(handSlot, emptyItem);
        }
        pauseGame(350);
    } else if (keyDown(vkMouseRight)) {
        if (game.handFull == 0 && !isEmpty(row)) toggleWorn(row);
        pauseGame(380);
    }
}

// Why a click on a merchant's item bought nothing.
void logRefusedPurchase(int row, const Unit& buyer) {
    if (!isEmpty(handSlot))
        logEvent("Not bought: the hand already holds %s", itemName(handSlot));
    else
        logEvent("Not bought: %s costs %d GP, %s has %.2f", itemName(row), items[row].price,
                 unitCalled(game.selectedUnit), static_cast<double>(buyer.gold));
}

// The merchant buys anything carried, at the full price, whatever its slot shows.
void handleMerchantSlot(int row, int x, int y) {
    drawTooltip(row, x, y);
    if (!keyDown(vkMouseLeft)) return;
    Unit& buyer = units[game.selectedUnit];
    if (game.handFull == 0) {
        if (!isEmpty(row) && isEmpty(handSlot) && buyer.gold >= items[row].price) {
            game.handFull = 1;
            buyer.gold -= items[row].price;
            copyItem(handSlot, row);
            logEvent("Bought %s for %d GP", itemName(handSlot), items[handSlot].price);
        } else if (!isEmpty(row)) {
            logRefusedPurchase(row, buyer);
        }
        pauseGame(380);
    } else if (game.handFull == 1) {
        if (!isEmpty(handSlot)) {
            game.handFull = 0;
            buyer.gold = boundedGold(buyer.gold + items[handSlot].price);
            logEvent("Sold %s for %d GP", itemName(handSlot), items[handSlot].price);
            copyItem(handSlot, emptyItem);
        }
        pauseGame(390);
    }
}

void handlePointer() {
    const int x = pointerX();
    const int y = pointerY();
    if (!insideFrame(x, y)) return;
    const int pick = pickIdAt(x, y);
    if (pick >= inventoryPickBase && pick < inventoryPickBase + slotsPerPage)
        handleInventorySlot(inventoryRow(pick - inventoryPickBase), x, y);
    else if (pick >= merchantPickBase && pick < merchantPickBase + slotsPerPage && nearCastle(game.selectedUnit))
        handleMerchantSlot(merchantRow(pick - merchantPickBase), x, y);
}

// Each key pauses when held, also when its page is already at the end.
void turnPage(int raiseKey, int lowerKey, int& page) {
    if (keyDown(raiseKey)) {
        if (page < lastPage) ++page;
        pauseGame(250);
    }
    if (keyDown(lowerKey)) {
        if (page > 0) --page;
        pauseGame(250);
    }
}
}  // namespace

void inventoryBlock() {
    if (keyDown('I')) {
        game.inventoryOpen = game.inventoryOpen == 0 ? 1 : 0;
        settings.inventoryX = pointerX();
        settings.inventoryY = pointerY();
        pauseGame(400);
    }
    if (game.inventoryOpen != 1) return;
    refillStock();
    drawPanels(nearCastle(game.selectedUnit) != 0);
    handlePointer();
    turnPage(vkKeypadMultiply, vkKeypadDivide, game.merchantPage);
    turnPage(vkKeypadPlus, vkKeypadMinus, game.inventoryPage);
}
