// The item catalogue: templates written into their rows of the item table.
#pragma once

void buildCatalogue();
void stockStartingItems();
