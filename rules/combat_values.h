// W and A of a unit, and the unit under the pointer.
#pragma once

float weaponScore(int unit);
float armourScore(int unit);
int unitAtPointer();
