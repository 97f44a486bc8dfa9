// What party members do on their own between orders.
#pragma once

int selfHeal(int unit);
void goToCastle(int unit);
// 1 when the unit is less than 8 steps from the first castle of its level.
int nearCastle(int unit);
