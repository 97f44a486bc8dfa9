// The game core's own blocks of one game frame; gameFrame (core/main_loop.cpp)
// runs them in order between the map view and the behaviour ticks.
#pragma once

void drawStatusAndPanel();        // 3, in game (core/party_panel.cpp)
void advanceLevels();             // 4, frameCounter % 30 == 1 (core/level_advance.cpp)
void castlePlacementBlock();      // 5 (core/castle.cpp)
void stairsAndUseBlock();         // 6 (core/commands.cpp)
void weaponCursorBlock();         // 8 (core/commands.cpp)
void inventoryBlock();            // 9 (core/inventory.cpp)
void titleMenuBlock();            // 10 (core/title_menu.cpp)
void castingBlock();              // 11 (core/casting.cpp)
void mapSelectionBlock();         // 12 (core/party_panel.cpp)
void poolGoldBlock();             // 13 (core/commands.cpp)
void moveOrderBlock();            // 14 (core/commands.cpp)
void recallBlock();               // 15 (core/commands.cpp)

// After the frame is presented (core/view_keys.cpp).
void handleViewAndFileKeys();
