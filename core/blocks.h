// The blocks of one game frame, in the order gameFrame runs them. Each lives
// in the file of its own concern.
#pragma once

void clampView();                 // 1, in game
void drawMapView();               // 2, in game (render/map_view.cpp)
void drawStatusAndPanel();        // 3, in game (core/party_panel.cpp)
void advanceLevels();             // 4, frameCounter % 30 == 1 (core/level_advance.cpp)
void castlePlacementBlock();      // 5 (core/castle.cpp)
void stairsAndUseBlock();         // 6 (core/commands.cpp)
void castleRest();                // 7, acts when frameCounter % 90 == 1 (rules/behaviour.cpp)
void weaponCursorBlock();         // 8 (core/commands.cpp)
void inventoryBlock();            // 9 (core/inventory.cpp)
void titleMenuBlock();            // 10 (core/title_menu.cpp)
void castingBlock();              // 11 (core/casting.cpp)
void mapSelectionBlock();         // 12 (core/party_panel.cpp)
void poolGoldBlock();             // 13 (core/commands.cpp)
void moveOrderBlock();            // 14 (core/commands.cpp)
void recallBlock();               // 15 (core/commands.cpp)
void behaviourSelfCare();         // 16, frameCounter % 30 == 1 (rules/behaviour.cpp)
void behaviourSeek();             // 17, frameCounter % 30 == 1
void behaviourMoveAndFight();     // 18, frameCounter % 30 == 1
void regenerate();                // 19, acts on its own periods (rules/behaviour.cpp)

// After the frame is presented (core/view_keys.cpp).
void handleViewAndFileKeys();
