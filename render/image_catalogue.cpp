#include "render/images.h"

// Pictures are not read yet.
int loadBitmap(const char*, int) { return 0; }
void loadAllImages() {}
