// Unit kinds and the dice rule.
#pragma once

// Sum of n dice of s sides, each die the better of two rolls.
int rollDice(int n, int s);
// Writes kind's values into unit's record.
void makeCreature(int unit, int kind);
// The kind table's name of a kind; nullptr for a code the table does not hold.
// Kind 1 has no fixed name (its members carry their own).
const char* kindTableName(int kind);
// Whether the kind table holds the code.
bool isKnownKind(int kind);
