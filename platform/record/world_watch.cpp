#include "platform/record/world_watch.h"

#include "base/world.h"

#if defined(__EMSCRIPTEN__)
// The page cannot guard its memory: every call hashes the whole world.
WorldHashes watchedWorldHashes() { return world.terrain ? worldHashes() : WorldHashes{}; }
void stopWatchingWorld() {}
#else
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/record/fault_handoff.h"

namespace {
// Past this many pages opened between two calls a table is opened whole and
// hashed whole: a new world or a load writes nearly everywhere anyway.
constexpr int pageListCapacity = 2048;

// One table and its guard. Only its whole pages are guarded; the bytes before
// the first and after the last are hashed again at every call.
struct Table {
    int block = -1;
    uint8_t* start = nullptr;
    uint64_t size = 0;
    uint8_t* guarded = nullptr;  // the first whole page
    uint64_t guardedPages = 0;
    uint32_t opened[pageListCapacity] = {};
    volatile int openedCount = 0;
    volatile bool wholeOpen = false;
    bool cleared = false;  // emptied behind the guard, and guarded afresh at once
    int part = 0;
    uint64_t firstPiece = 0;  // where its pieces begin among its part's
};

struct Source {
    int block;         // -1: a record outside the tables, hashed at every call
    uint64_t firstPiece;
    uint64_t pieces;
};

struct Watch {
    bool fresh = false;  // the pieces are those of the world as last hashed
    Table tables[worldBlockTotal];
    int tableCount = 0;
    std::vector<uint64_t> pieces[worldPartCount];
    std::vector<Source> sources[worldPartCount];
    WorldHashes hashes;
    bool trapping = false;
    struct sigaction previous = {};
    uint64_t page = 4096;
};

Watch watch;

uint64_t headBytes(const Table& t) { return t.guardedPages ? static_cast<uint64_t>(t.guarded - t.start) : t.size; }

void protect(void* at, uint64_t bytes, int access) {
    if (bytes) mprotect(at, bytes, access);
}

bool open(uint8_t* address) {
    for (int i = 0; i < watch.tableCount; ++i) {
        Table& t = watch.tables[i];
        if (address < t.guarded || address >= t.guarded + t.guardedPages * watch.page) continue;
        if (t.openedCount == pageListCapacity) {
            t.wholeOpen = true;
            return mprotect(t.guarded, t.guardedPages * watch.page, PROT_READ | PROT_WRITE) == 0;
        }
        const auto index = static_cast<uint32_t>(static_cast<uint64_t>(address - t.guarded) / watch.page);
        t.opened[t.openedCount] = index;
        t.openedCount = t.openedCount + 1;
        return mprotect(t.guarded + uint64_t{index} * watch.page, watch.page, PROT_READ | PROT_WRITE) == 0;
    }
    return false;
}

void onFault(int signal, siginfo_t* info, void* context) {
    if (watch.trapping && open(static_cast<uint8_t*>(info->si_addr))) return;
    passFaultOn(watch.previous, signal, info, context);
}

void startTrapping() {
    if (watch.trapping) return;
    watch.page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &watch.previous);
    watch.trapping = true;
}

void guard(Table& t) {
    protect(t.guarded, t.guardedPages * watch.page, PROT_READ);
    t.openedCount = 0;
    t.wholeOpen = false;
    t.cleared = false;
}

void unguardAll() {
    for (int i = 0; i < watch.tableCount; ++i) {
        Table& t = watch.tables[i];
        protect(t.guarded, t.guardedPages * watch.page, PROT_READ | PROT_WRITE);
    }
}

// Where the table is now, and its whole pages.
void place(Table& t) {
    const WorldBlockInfo& info = worldBlocks[t.block];
    t.start = static_cast<uint8_t*>(info.data());
    t.size = static_cast<uint64_t>(info.bytes);
    const uint64_t page = watch.page;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(t.start) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(t.start) + t.size) / page * page;
    t.guarded = reinterpret_cast<uint8_t*>(first);
    t.guardedPages = end > first ? (end - first) / page : 0;
}

// True when any piece's hash changed.
bool hashPieces(int part, const Source& source, const void* data, uint64_t size, uint64_t from, uint64_t to) {
    bool changed = false;
    for (uint64_t piece = from / hashPieceBytes; piece * hashPieceBytes < to && piece < source.pieces; ++piece) {
        uint64_t& kept = watch.pieces[part][static_cast<size_t>(source.firstPiece + piece)];
        const uint64_t hash = hashPiece(data, size, piece * hashPieceBytes);
        changed |= hash != kept;
        kept = hash;
    }
    return changed;
}

// Every piece of every part from the world as it is, and the guards set.
void startAfresh() {
    unguardAll();
    startTrapping();
    watch.tableCount = 0;
    for (int part = 0; part < worldPartCount; ++part) {
        HashSource sources[partSourceCapacity];
        const int count = partSources(part, sources);
        watch.pieces[part].clear();
        watch.sources[part].clear();
        for (int s = 0; s < count; ++s) {
            const Source source{sources[s].block, watch.pieces[part].size(), piecesOf(sources[s].size)};
            watch.sources[part].push_back(source);
            watch.pieces[part].resize(watch.pieces[part].size() + static_cast<size_t>(source.pieces));
            hashPieces(part, source, sources[s].data, sources[s].size, 0, sources[s].size);
            if (source.block >= 0 && worldBlocks[source.block].kind == BlockKind::table) {
                Table& t = watch.tables[watch.tableCount++];
                t.block = source.block;
                t.part = part;
                t.firstPiece = source.firstPiece;
                place(t);
                guard(t);
            }
        }
        watch.hashes.part[part] = partHashOfPieces(part, watch.pieces[part].data(), watch.pieces[part].size());
    }
    watch.fresh = true;
}

// A cleared table is all zero bytes, whose pieces' hashes need no reading;
// its new memory (start-up's) is guarded before anything is written there.
// A table about to be written whole is opened whole, as its first thousands
// of page traps would open it, and hashed whole at the next call.
void onTableChanged(WorldBlock block, TableChange change) {
    for (int i = 0; i < watch.tableCount; ++i) {
        Table& t = watch.tables[i];
        if (t.block != block) continue;
        if (change == TableChange::released) {
            // Writable again while the memory is still the table's, and
            // never touched again: the next call starts afresh.
            protect(t.guarded, t.guardedPages * watch.page, PROT_READ | PROT_WRITE);
            t.guardedPages = 0;
            t.openedCount = 0;
            watch.fresh = false;
            continue;
        }
        if (change == TableChange::rewritten) {
            if (!t.wholeOpen && worldBlocks[t.block].data() == t.start) {
                t.wholeOpen = true;
                protect(t.guarded, t.guardedPages * watch.page, PROT_READ | PROT_WRITE);
            }
            continue;
        }
        if (worldBlocks[t.block].data() == t.start) guard(t);
        t.cleared = true;
    }
}

// The pieces of a table that holds nothing but zero bytes.
bool hashAsZero(const Table& t) {
    static const uint8_t zeros[hashPieceBytes] = {};
    const uint64_t count = piecesOf(t.size);
    const uint64_t whole = hashBytes(zeros, hashPieceBytes, 0);
    const uint64_t last = hashBytes(zeros, t.size - (count - 1) * hashPieceBytes, 0);
    bool changed = false;
    for (uint64_t piece = 0; piece < count; ++piece) {
        uint64_t& kept = watch.pieces[t.part][static_cast<size_t>(t.firstPiece + piece)];
        const uint64_t hash = piece + 1 == count ? last : whole;
        changed |= hash != kept;
        kept = hash;
    }
    return changed;
}

// The pieces of what was written since the last call hashed again, and the
// pages opened guarded again; true when any piece changed.
bool catchUp(Table& t) {
    const Source source{t.block, t.firstPiece, piecesOf(t.size)};
    const uint64_t head = headBytes(t), tail = head + t.guardedPages * watch.page;
    if (t.wholeOpen) {
        const bool changed = hashPieces(t.part, source, t.start, t.size, 0, t.size);
        guard(t);
        return changed;
    }
    // Cleared, then written only where pages were opened since.
    bool changed = t.cleared && hashAsZero(t);
    t.cleared = false;
    changed |= hashPieces(t.part, source, t.start, t.size, 0, head);
    changed |= hashPieces(t.part, source, t.start, t.size, tail, t.size);
    for (int p = 0; p < t.openedCount; ++p) {
        const uint64_t at = head + uint64_t{t.opened[p]} * watch.page;
        changed |= hashPieces(t.part, source, t.start, t.size, at, at + watch.page);
        protect(t.guarded + uint64_t{t.opened[p]} * watch.page, watch.page, PROT_READ);
    }
    t.openedCount = 0;
    return changed;
}

bool tablesMoved() {
    for (int i = 0; i < watch.tableCount; ++i)
        if (worldBlocks[watch.tables[i].block].data() != watch.tables[i].start) return true;
    return false;
}
}  // namespace

WorldHashes watchedWorldHashes() {
    if (!world.terrain) return {};
    setTableChangeHook(onTableChanged);
    if (!watch.fresh || tablesMoved()) {
        startAfresh();
        return watch.hashes;
    }
    bool changed[worldPartCount] = {};
    for (int i = 0; i < watch.tableCount; ++i)
        if (catchUp(watch.tables[i])) changed[watch.tables[i].part] = true;
    // The records outside the tables are small: hashed at every call.
    for (int part = 0; part < worldPartCount; ++part) {
        HashSource sources[partSourceCapacity];
        const int count = partSources(part, sources);
        for (int s = 0; s < count; ++s) {
            if (sources[s].block >= 0 && worldBlocks[sources[s].block].kind == BlockKind::table) continue;
            changed[part] |= hashPieces(part, watch.sources[part][static_cast<size_t>(s)], sources[s].data,
                                        sources[s].size, 0, sources[s].size);
        }
        if (changed[part])
            watch.hashes.part[part] = partHashOfPieces(part, watch.pieces[part].data(), watch.pieces[part].size());
    }
    return watch.hashes;
}

void stopWatchingWorld() {
    unguardAll();
    if (watch.trapping) sigaction(SIGSEGV, &watch.previous, nullptr);
    watch.trapping = false;
    setTableChangeHook(nullptr);
    watch.tableCount = 0;
    watch.fresh = false;
}
#endif
