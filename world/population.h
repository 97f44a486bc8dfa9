// The party and the monsters of a new world.
#pragma once

// Every unit row made ready, the seven members in the first room of level 1,
// and the view on that room.
void createParty();
// A name triple no unit holds at this moment.
void assignUniqueName(int unit);
// Units 100..399 placed on floor of random rooms of random dungeon levels.
void populateMonsters();

inline constexpr int placementTries = 1000;
