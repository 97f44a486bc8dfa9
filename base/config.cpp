/*
 * Defines the one settings record, which starts at its declared initial values.
 */
#include "base/config.h"

Settings settings;
