#include "persist/save_slots.h"

// Not written yet.
void saveSlot(int) {}
void loadSlot(int) {}
