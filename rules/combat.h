// Blows, deaths, rewards and the furniture of the dungeon.
#pragma once

void strike(int attacker, int defender);
void exchangeBlows(int unit, int target);
void handleDeath(int unit);
void rewardKiller(int killer, int killed);
// Applies what stands on cell (x, y, level) to the unit; 1 if it reacted.
int useCell(int x, int y, int level, int unit);
