#include "rules/catalogue.h"

// The catalogue is not written yet.
void buildCatalogue() {}
void stockStartingItems() {}
