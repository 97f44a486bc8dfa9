// The party and the monsters of a new world.
#pragma once

void createParty();
void assignUniqueName(int unit);
void populateMonsters();
