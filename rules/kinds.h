// Unit kinds and the dice rule.
#pragma once

// Sum of n dice of s sides, each die the better of two rolls.
int rollDice(int n, int s);
// Writes kind's values into unit's record.
void makeCreature(int unit, int kind);
