// Which pages of a few large blocks were written since they were last put
// back: the blocks are kept read-only, and the first write to a page traps,
// notes the page and opens it. Putting back then copies only those pages,
// where copying the whole world after every fuzzer input would take most of
// the time. A block written nearly everywhere (a new world) is opened whole
// and put back whole.
//
// A run that keeps what play wrote (the monkey) asks only which pages were
// written, then keeps them: the copies become the tables as last looked at.
#pragma once
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/record/fault_handoff.h"

class PageTracker {
public:
    static constexpr int blockCapacity = 8;
    static constexpr int pageListCapacity = 2048;

    // A block of memory and the bytes it is put back to. Only its whole pages
    // are guarded; the bytes before the first and after the last are always
    // copied back.
    void track(void* block, size_t size, uint8_t* original) {
        if (count == blockCapacity) std::abort();
        Block& b = blocks[count++];
        b.start = static_cast<uint8_t*>(block);
        b.size = size;
        b.original = original;
        const uintptr_t first = (reinterpret_cast<uintptr_t>(b.start) + page - 1) / page * page;
        const uintptr_t end = (reinterpret_cast<uintptr_t>(b.start) + size) / page * page;
        b.guarded = reinterpret_cast<uint8_t*>(first);
        b.guardedPages = end > first ? (end - first) / page : 0;
    }

    // Guards every block; from now on the first write to a page is noted.
    void start() {
        active = this;
        struct sigaction action = {};
        action.sa_sigaction = onFault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, &previous);
        for (int i = 0; i < count; ++i) guard(blocks[i]);
    }

    // Calls written(block, first, length) for the bytes of each block that may
    // have been written since the last putBack, in the order of track().
    template <typename Written>
    void forEachWritten(Written written) const {
        for (int i = 0; i < count; ++i) {
            const Block& b = blocks[i];
            const size_t head = headBytes(b), tailStart = tailStartOf(b);
            // The unguarded ends count only when they differ.
            if (std::memcmp(b.start, b.original, head) != 0) written(i, size_t{0}, head);
            if (b.guardedPages == 0) continue;
            if (std::memcmp(b.start + tailStart, b.original + tailStart, b.size - tailStart) != 0)
                written(i, tailStart, b.size - tailStart);
            if (b.wholeOpen) {
                written(i, head, b.guardedPages * page);
                continue;
            }
            for (int p = 0; p < b.openCount; ++p) written(i, head + b.openPages[p] * page, page);
        }
    }

    // Copies back what was written and guards the blocks again.
    void putBack() { copyWritten(false); }

    // The other way round: what was written is copied into the originals,
    // which then match the blocks again, and the blocks are guarded again.
    void keepWritten() { copyWritten(true); }

    // For writes the guard cannot see (pages dropped back to zeros by the
    // kernel): the originals are made whole copies of the blocks.
    void keepAll() {
        for (int i = 0; i < count; ++i) {
            std::memcpy(blocks[i].original, blocks[i].start, blocks[i].size);
            guard(blocks[i]);
        }
    }

    // Every block writable again and the previous fault handler back.
    void stop() {
        for (int i = 0; i < count; ++i) {
            Block& b = blocks[i];
            if (b.guardedPages && mprotect(b.guarded, b.guardedPages * page, PROT_READ | PROT_WRITE) != 0) std::abort();
        }
        sigaction(SIGSEGV, &previous, nullptr);
        active = nullptr;
    }

private:
    // The bytes a block may have had written (the unguarded head and tail and
    // the opened pages), from the originals into the block or, to keep them,
    // the other way; then the block is guarded again.
    void copyWritten(bool keep) {
        const auto copy = [keep](uint8_t* live, uint8_t* kept, size_t n) {
            if (keep) std::memcpy(kept, live, n);
            else std::memcpy(live, kept, n);
        };
        for (int i = 0; i < count; ++i) {
            Block& b = blocks[i];
            const size_t head = headBytes(b), tailStart = tailStartOf(b);
            copy(b.start, b.original, head);
            if (b.guardedPages == 0) continue;
            copy(b.start + tailStart, b.original + tailStart, b.size - tailStart);
            if (b.wholeOpen) {
                copy(b.guarded, b.original + head, b.guardedPages * page);
            } else {
                if (keep && b.openCount == 0) continue;  // still guarded as it was
                for (int p = 0; p < b.openCount; ++p) {
                    const size_t at = b.openPages[p] * page;
                    copy(b.guarded + at, b.original + head + at, page);
                }
            }
            guard(b);
        }
    }

    struct Block {
        uint8_t* start = nullptr;
        size_t size = 0;
        uint8_t* original = nullptr;
        uint8_t* guarded = nullptr;  // the first whole page
        size_t guardedPages = 0;
        size_t openPages[pageListCapacity] = {};
        int openCount = 0;
        bool wholeOpen = false;
    };

    // The unguarded bytes before the first whole page (all of a block
    // without one), and where those after the last whole page begin.
    static size_t headBytes(const Block& b) { return b.guardedPages ? static_cast<size_t>(b.guarded - b.start) : b.size; }
    size_t tailStartOf(const Block& b) const { return headBytes(b) + b.guardedPages * page; }

    void guard(Block& b) {
        if (b.guardedPages && mprotect(b.guarded, b.guardedPages * page, PROT_READ) != 0) std::abort();
        b.openCount = 0;
        b.wholeOpen = false;
    }

    bool open(uint8_t* address) {
        for (int i = 0; i < count; ++i) {
            Block& b = blocks[i];
            if (address < b.guarded || address >= b.guarded + b.guardedPages * page) continue;
            if (b.openCount == pageListCapacity) {
                b.wholeOpen = true;
                return mprotect(b.guarded, b.guardedPages * page, PROT_READ | PROT_WRITE) == 0;
            }
            const size_t index = static_cast<size_t>(address - b.guarded) / page;
            b.openPages[b.openCount++] = index;
            return mprotect(b.guarded + index * page, page, PROT_READ | PROT_WRITE) == 0;
        }
        return false;
    }

    static void onFault(int signal, siginfo_t* info, void* context) {
        if (!active) {
            ::signal(SIGSEGV, SIG_DFL);
            return;
        }
        if (active->open(static_cast<uint8_t*>(info->si_addr))) return;
        passFaultOn(active->previous, signal, info, context);
    }

    static inline PageTracker* active = nullptr;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    Block blocks[blockCapacity];
    int count = 0;
    struct sigaction previous = {};
};
