/*
 * Holds the generator's single state word, zero until a seed or draw changes it.
 */
#include "base/random.h"

uint32_t randomState = 0;
