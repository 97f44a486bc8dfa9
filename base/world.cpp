#include "base/world.h"

World world;
