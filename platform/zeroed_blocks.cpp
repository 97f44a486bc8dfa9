#include "platform/zeroed_blocks.h"

#include <cstdlib>
#include <cstring>
#include <new>

// The sanitizer builds keep exact-size heap blocks so that overruns are
// caught (the fuzz builds set ORV_HEAP_BLOCKS: their harness watches every
// write to the tables); the page's memory has no pages to give back.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORV_ADDRESS_SANITIZER) || defined(__EMSCRIPTEN__)
#define ORV_HEAP_BLOCKS 1
#endif

#ifndef ORV_HEAP_BLOCKS
#include <sys/mman.h>
#include <unistd.h>
#endif

#ifdef ORV_HEAP_BLOCKS
void* allocateZeroedBlock(size_t bytes) {
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void releaseZeroedBlock(void* block) { std::free(block); }

void zeroBlock(void* block, size_t bytes) { std::memset(block, 0, bytes); }
#else
namespace {
// The mappings handed out, with their lengths in whole pages.
struct Mapping {
    void* start;
    size_t length;
};
constexpr int mappingCapacity = 32;
Mapping mappings[mappingCapacity];

size_t pageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

Mapping* findMapping(const void* block) {
    for (Mapping& mapping : mappings)
        if (mapping.start == block && block) return &mapping;
    return nullptr;
}
}  // namespace

void* allocateZeroedBlock(size_t bytes) {
    Mapping* slot = nullptr;
    for (Mapping& mapping : mappings)
        if (!mapping.start) {
            slot = &mapping;
            break;
        }
    if (!slot) {
        // More blocks than the game has tables: an ordinary zeroed one.
        void* block = std::calloc(bytes ? bytes : 1, 1);
        if (!block) throw std::bad_alloc();
        return block;
    }
    const size_t length = (bytes / pageSize() + 1) * pageSize();
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    *slot = {block, length};
    return block;
}

void releaseZeroedBlock(void* block) {
    Mapping* mapping = findMapping(block);
    if (!mapping) {
        std::free(block);
        return;
    }
    munmap(mapping->start, mapping->length);
    *mapping = {};
}

void zeroBlock(void* block, size_t bytes) {
    const Mapping* mapping = findMapping(block);
    // The whole pages of a private mapping are dropped and read as zero
    // again; the part of the last page in use is cleared by hand.
    if (mapping && bytes < mapping->length) {
        const size_t whole = bytes / pageSize() * pageSize();
        if (whole == 0 || madvise(block, whole, MADV_DONTNEED) == 0) {
            std::memset(static_cast<char*>(block) + whole, 0, bytes - whole);
            return;
        }
    }
    std::memset(block, 0, bytes);
}
#endif
