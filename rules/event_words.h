// How the event log calls units and furniture. Naming a member here leaves
// the shared name buffer as it was, so logging changes nothing the game reads.
#pragma once

// A party member's own name, anything else its kind's name. Two results
// alternate, so one log line may name two units.
const char* unitCalled(int unit);
// "chest", "coffin", ...; "" for a code that is no furniture.
const char* furnitureCalled(int code);
