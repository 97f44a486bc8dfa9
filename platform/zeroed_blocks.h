// Blocks for the world tables that come from the system as zero pages: they
// need no clearing at start-up, and clearing one gives its pages back instead
// of writing it through, so only the rows a world uses are ever backed by
// memory. Under the sanitizers they are plain exact-size heap blocks, so that
// an index past the end of a table is still caught.
#pragma once
#include <cstddef>

// A block of `bytes` zero bytes; throws std::bad_alloc when there is no memory.
void* allocateZeroedBlock(size_t bytes);
void releaseZeroedBlock(void* block);
// Sets the first `bytes` bytes of the block to zero.
void zeroBlock(void* block, size_t bytes);
