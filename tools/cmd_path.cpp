// orv-tool path FILE: answers path requests on a saved world. Each line of
// standard input is "walk|pursuit LEVEL SX SY GX GY"; each answer is the
// request's result and the step it wrote, or "- -" when it wrote none.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/tables.h"
#include "core/startup.h"
#include "path/path_requests.h"
#include "persist/world_file.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

namespace {
// A slot the rules leave free, so that the walker is none of units 0..9 whose
// cells the search marks as occupied.
constexpr int scratchUnit = unitCapacity - 1;

struct PathQuery {
    bool pursuit = false;
    int level = 0, startX = 0, startY = 0, goalX = 0, goalY = 0;
};

// Empty error: the line holds no query at all.
bool parseQuery(const std::string& line, PathQuery& query, std::string& error) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    if (fields.empty()) return false;
    if (fields.size() != 6) {
        error = "expected 'walk|pursuit LEVEL SX SY GX GY', got " + std::to_string(fields.size()) + " fields";
        return false;
    }
    if (fields[0] != "walk" && fields[0] != "pursuit") {
        error = "unknown request '" + fields[0] + "' (walk or pursuit)";
        return false;
    }
    query.pursuit = fields[0] == "pursuit";
    struct Field {
        const char* name;
        int& value;
        long long low, high;
    } numbers[] = {
        {"LEVEL", query.level, 0, levelCount - 1},
        {"SX", query.startX, 0, mapSize - 1},
        {"SY", query.startY, 0, mapSize - 1},
        // A goal off the level is allowed: the search pulls it inside.
        {"GX", query.goalX, INT32_MIN, INT32_MAX},
        {"GY", query.goalY, INT32_MIN, INT32_MAX},
    };
    for (int i = 0; i < 5; ++i) {
        long long value = 0;
        const Field& field = numbers[i];
        if (!parseIntArgument(fields[i + 1].c_str(), value) || value < field.low || value > field.high) {
            error = std::string(field.name) + " must be a whole number from " + std::to_string(field.low) + " to " +
                    std::to_string(field.high) + ", not '" + fields[i + 1] + "'";
            return false;
        }
        field.value = static_cast<int>(value);
    }
    return true;
}

// The request for a unit standing at the query's start; the scratch unit is
// left as it was found.
void answer(const PathQuery& query) {
    const Unit saved = units[scratchUnit];
    Unit& walker = units[scratchUnit];
    walker.x = static_cast<uint16_t>(query.startX);
    walker.y = static_cast<uint16_t>(query.startY);
    walker.level = static_cast<uint16_t>(query.level);
    const int result = query.pursuit ? pursuitRequest(scratchUnit, query.goalX, query.goalY, mapSize, 0)
                                     : walkRequest(scratchUnit, query.goalX, query.goalY, mapSize, 0);
    if (result == 1)
        std::printf("%d %d %d\n", result, walker.stepX, walker.stepY);
    else
        std::printf("%d - -\n", result);
    units[scratchUnit] = saved;
}
}  // namespace

int cmdPath(int argc, char** argv) {
    if (argc != 2) return toolError("usage: orv-tool path FILE  (queries on standard input)");
    const std::string path = argv[1];

    // Nothing here reads the clock or opens wall gaps.
    startHeadlessGame(0, oldOneGapAttempts);
    std::string error;
    if (!readWorldFile(path, error)) {
        shutDown();
        return toolError("cannot read world '%s': %s", path.c_str(), error.c_str());
    }

    int badLines = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        PathQuery query;
        std::string problem;
        if (parseQuery(line, query, problem)) {
            answer(query);
        } else if (!problem.empty()) {
            toolError("line %d: %s", lineNumber, problem.c_str());
            ++badLines;
        }
    }
    std::fflush(stdout);
    shutDown();
    return badLines ? 1 : 0;
}
