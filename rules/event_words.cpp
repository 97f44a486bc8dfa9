/*
 * Turns unit numbers and furniture codes into words for log lines, borrowing the shared name
 * buffer for party members and putting its contents back afterwards.
 */
#include "rules/event_words.h"

#include <cstdio>
#include <cstring>

#include "base/tables.h"
#include "base/terrain.h"
#include "rules/names.h"

namespace {
char called[2][sizeof(nameBuffer)];
int nextCalled = 0;
}  // namespace

const char* unitCalled(int unit) {
    char* out = called[nextCalled];
    // Switching buffers on each call keeps the previous result intact; a third call overwrites the
    // first, so don't hold on to the pointer.
    nextCalled = 1 - nextCalled;
    const Unit& u = units[unit];
    if (!isPartyKind(u.kind)) {
        std::snprintf(out, sizeof(called[0]), "%s", unitKindName(u.kind));
        return out;
    }
    // composeName leaves its result in nameBuffer, so the old contents are set aside first.
    char kept[sizeof(nameBuffer)];
    std::memcpy(kept, nameBuffer, sizeof(nameBuffer));
    composeName(unit);
    std::snprintf(out, sizeof(called[0]), "%s", nameBuffer);
    std::memcpy(nameBuffer, kept, sizeof(nameBuffer));
    return out;
}

const char* furnitureCalled(int code) {
    switch (code) {
        case codeChest: return "chest";
        case codeCoffin: return "coffin";
        case codeCandelabrum: return "candelabrum";
        case codeJewelledAltar: return "jewelled altar";
        case codeDarkAltar: return "dark altar";
        case codeGoldenCircle: return "golden circle";
        case codeAflameCircle: return "aflame circle";
        case codeBones: return "bones";
        case codeTrap: return "trap";
        case codeFountain: return "fountain";
        default: return "";
    }
}
