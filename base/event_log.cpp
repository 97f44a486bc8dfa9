/*
 * Keeps the newest lines in a ring indexed by a running count, which snapshots carry along with
 * the text.
 */
#include "base/event_log.h"

#include <cstdarg>
#include <cstdio>

#include "base/kept_records.h"

namespace {
struct EventLog {
    char lines[eventLogLines][eventLineLength] = {};
    int count = 0;
};

EventLog eventLog;
[[maybe_unused]] const bool kept = keepWithSnapshots(eventLog);
}  // namespace

void logEvent(const char* format, ...) {
    char* line = eventLog.lines[eventLog.count % eventLogLines];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, eventLineLength, format, args);
    va_end(args);
    ++eventLog.count;
}

int eventCount() { return eventLog.count; }

const char* eventLine(int back) {
    if (back < 0 || back >= eventLogLines || back >= eventLog.count) return "";
    // With count 10, back 0 reads slot 9 % 8 = 1 and back 7 reads slot 2, the oldest kept.
    return eventLog.lines[(eventLog.count - 1 - back) % eventLogLines];
}

void clearEventLog() { eventLog = EventLog{}; }
