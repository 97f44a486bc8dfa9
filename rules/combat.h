// Blows, deaths, rewards and the furniture of the dungeon.
#pragma once

// One blow: lowers the defender's hit points, never tests for death.
void strike(int attacker, int defender);
// Both strike, then whoever fell is paid for and handled.
void exchangeBlows(int unit, int target);
// For a unit at 0 hit points or below: back at its rest or home cell, or gone;
// everyone engaged with it is let go.
void handleDeath(int unit);
// Experience and gold for a kill, always just before handleDeath of the killed.
void rewardKiller(int killer, int killed);
// Applies what stands on cell (x, y, level) to the unit; 1 if it reacted.
int useCell(int x, int y, int level, int unit);
