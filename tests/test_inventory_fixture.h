// The shared set-up of the inventory and merchant tests: a game in progress,
// the selected unit placed by hand, frames driven over the headless backend.
#pragma once
#include <cstring>
#include <vector>

#include "base/frame_buffers.h"
#include "core/blocks.h"
#include "render/draw.h"
#include "render/text.h"
#include "rules/catalogue.h"
#include "rules/items.h"
#include "test_support.h"

class Inventory : public WorldTest {
protected:
    static constexpr int anchorX = 100;
    static constexpr int anchorY = 120;
    static constexpr int castleLevel = 3;

    void SetUp() override {
        WorldTest::SetUp();
        game.inGame = 1;
        settings.menuSelection = 0;
        game.selectedUnit = 0;
        placeSelected(10, 10, 1);
    }
    // Opens the panel with the pointer at the anchor, then forgets the pause.
    void open() {
        headlessSetPointer(anchorX, anchorY);
        runFrame({'I'});
        ASSERT_EQ(game.inventoryOpen, 1);
        headlessClearEvents();
    }
    void hover(int x, int y) {
        headlessSetPointer(x, y);
        runFrame();
    }
    void click(int key, int x, int y) {
        headlessSetPointer(x, y);
        runFrame({key});
    }
    // Middle of slot k: the pick rectangle of a slot drawn at y covers rows y+1..y+16.
    static int slotMidX(int k) { return anchorX + 16 * (k % 3) + 8; }
    static int inventoryMidY(int k) { return anchorY + 16 * (k / 3) + 8; }
    static int merchantMidY(int k) { return anchorY - 64 + 16 * (k / 3) + 8; }

    // The selected unit, a party member, at (x, y) on `level`.
    static void placeSelected(int x, int y, int level) { placeUnit(game.selectedUnit, x, y, level, 1); }
    void placeCastle(int index, int level, int x, int y, int disabled = 0) {
        Structure& castle = structures[index];
        castle.structureKind = castleKind;
        castle.inUse = 1;
        castle.level = static_cast<uint16_t>(level);
        castle.x = static_cast<uint16_t>(x);
        castle.y = static_cast<uint16_t>(y);
        castle.disabled = static_cast<uint8_t>(disabled);
    }
    // The selected unit on the castle level, four steps from its castle.
    void standByCastle() {
        placeCastle(5, castleLevel, 20, 20);
        placeSelected(22, 22, castleLevel);
    }
    int row(int slot) const { return inventorySlot(game.selectedUnit, slot); }
    void give(int slot, int templateId, bool worn = false) {
        copyItem(row(slot), templateId);
        items[row(slot)].equipped = worn ? 1 : 0;
    }
    std::vector<uint8_t> frameCopy() const {
        return std::vector<uint8_t>(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
    }
    static int whitePixels(int x0, int y0, int x1, int y1) { return pixelsOfColour(x0, y0, x1, y1, {255, 255, 255}); }
    bool merchantShown() const {
        for (int k = 0; k < 9; ++k)
            if (pickIdAt(slotMidX(k), merchantMidY(k)) != 30011 + k) return false;
        return true;
    }
    bool stockEmpty() const {
        for (int r = merchantStock; r < merchantStock + 60; ++r)
            if (items[r].picture != 0) return false;
        return true;
    }
};
