// The keys read after each presented frame: the view over the map, the
// shown level, centring on a party member, and the window's size and place.
#pragma once

// Puts the view on unit m's cell and level, kept inside the map (a load
// centres on unit 0 the same way).
void centreViewOn(int unit);
