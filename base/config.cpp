#include "base/config.h"

int32_t templateRotation = 1;
uint8_t fullscreen = 1;
int32_t windowScale = 3;
int32_t inventoryX = 200;
int32_t inventoryY = 200;
int32_t menuSelection = 1;
int32_t wallGapAttempts = 9600;

void restoreInitialSettings() {
    templateRotation = 1;
    fullscreen = 1;
    windowScale = 3;
    inventoryX = 200;
    inventoryY = 200;
    menuSelection = 1;
    wallGapAttempts = 9600;
}
