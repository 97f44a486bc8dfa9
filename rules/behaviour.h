// What party members do on their own between orders.
#pragma once

// Trades one spell point for one hit point (300 ms pause); 1 if it healed.
int selfHeal(int unit);
// Sends the unit to rest beside the first castle of its level, unless it is
// already within six steps; the rest cell moves there with it.
void goToCastle(int unit);
// 1 when the unit is less than 8 steps from the first castle of its level.
int nearCastle(int unit);

// Sets the unit on the target where it stands now: engaged, pursuing it.
void engage(int unit, int target);
// The player's orders; the unit follows an order for a while before it acts
// on its own again. A walk whose first step cannot be found keeps the unit's
// action, with the destination written all the same.
void orderAttack(int unit, int target);
void orderWalk(int unit, int x, int y);

// The behaviour blocks of the game frame.
void castleRest();                // 7, acts when frameCounter % 90 == 1
void behaviourSelfCare();         // 16, frameCounter % 30 == 1
void behaviourSeek();             // 17, frameCounter % 30 == 1
void behaviourMoveAndFight();     // 18, frameCounter % 30 == 1
void regenerate();                // 19, acts on its own periods
