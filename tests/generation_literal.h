// The building of a world's dungeons written out plainly, draw by draw, from
// the description of the generator alone: the template drawings as rows of
// text, their four orientations, the attachment attempt with every test in
// turn, the rectangle tests cell by cell, the features and the wall gaps.
// It shares nothing with the game: its own random generator, its own
// templates, staging grid, terrain and room list, and the room records laid
// out byte by byte as a saved world holds them. The tests and the benchmark
// hold the game's generator against it; it is never built into the game.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace literal {
constexpr int side = 64;  // cells a level is wide and high
constexpr int levels = 10;
constexpr int levelCells = side * side;
constexpr int stageSide = 30;
constexpr int roomRecordBytes = 20;
constexpr int roomRecords = levels * 6000;
constexpr int attemptLimit = 1000000;  // per feature loop
constexpr uint8_t voidCode = 0, floorCode = 60, wallCode = 61, doorCode = 70, pillarCode = 160;
constexpr uint8_t stairsUp = 76, stairsDown = 77, chest = 90, candelabrum = 86, coffin = 88, fountain = 84;

// Templates 0 to 18, the ones mode 38 and the first rooms choose from: room
// row 0 first, 'd' floor, 'p' pillar, '0' rock.
inline const char* const templates[19] = {
    "ddd/ddd/ddd",
    "ddd",
    "dddd",
    "ddddd",
    "0d0/ddd/0d0",
    "00d00/0ddd0/ddddd/0ddd0/00d00",
    "dddd/dddd",
    "ddd/ddd",
    "ddddd/ddddd",
    "ddddd/d0d0d/ddddd",
    "ddddd/ddddd/ddddd",
    "000dd000/0dddddd0/0dddddd0/dddddddd/0dddddd0/0dddddd0/000dd000",
    "dddd/dddd/dddd/dddd",
    "ddddd/ddddd/ddddd/ddddd/ddddd",
    "0000d0000/00ddddd00/0ddddddd0/0ddddddd0/ddddddddd/0ddddddd0/0ddddddd0/00ddddd00/0000d0000",
    "dddddddd/dddddddd/dd000000/dd000000/dd000000/dd000000",
    "0ddd0/ddddd/ddddd/0ddd0/0ddd0",
    "0dddddd0/0dddddd0/dddddddd/0dddddd0",
    "00dddd00/0dddddd0/ddd00ddd/dd0000dd/ddd00ddd/0dddddd0/00dddd00/00000000",
};

// A drawing read out of its text once: width, height and its cells by row.
struct Drawing {
    int width = 0, height = 0;
    char cells[stageSide][stageSide] = {};
};

inline const Drawing& drawing(int t) {
    static const std::vector<Drawing> drawings = [] {
        std::vector<Drawing> read(std::size(templates));
        for (size_t n = 0; n < read.size(); ++n) {
            Drawing& d = read[n];
            int column = 0;
            for (const char* c = templates[n]; *c; ++c) {
                if (*c == '/') {
                    ++d.height;
                    column = 0;
                    continue;
                }
                d.cells[d.height][column++] = *c;
                d.width = std::max(d.width, column);
            }
            ++d.height;
        }
        return read;
    }();
    return drawings[static_cast<size_t>(t)];
}

struct PlainRoom {
    int x, y, width, height, level, templateNumber;
};

class Dungeons {
public:
    explicit Dungeons(uint32_t seed) : state(seed), terrain(levels * levelCells, voidCode) {}

    uint32_t state;              // the random generator's
    int lastRotation = -1;       // the orientation of the last attachment attempt
    std::vector<uint8_t> terrain;
    std::vector<PlainRoom> rooms;
    int32_t firstRoomOfLevel[levels] = {}, roomEndOfLevel[levels] = {};

    int below(int n) {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF) % n;
    }

    // The room table as a saved world holds it: little-endian records of 20
    // bytes, every row after the last room zero.
    std::vector<uint8_t> roomTable() const {
        std::vector<uint8_t> bytes(static_cast<size_t>(roomRecords) * roomRecordBytes, 0);
        for (size_t i = 0; i < rooms.size(); ++i) {
            uint8_t* record = &bytes[i * roomRecordBytes];
            const PlainRoom& room = rooms[i];
            const int fields[5] = {room.x, room.y, room.width, room.height, room.level};
            for (int f = 0; f < 5; ++f) {
                record[2 * f] = static_cast<uint8_t>(fields[f]);
                record[2 * f + 1] = static_cast<uint8_t>(fields[f] >> 8);
            }
            for (int b = 0; b < 4; ++b) record[12 + b] = static_cast<uint8_t>(i >> (8 * b));
            record[16] = static_cast<uint8_t>(room.templateNumber);
        }
        return bytes;
    }

    // The call a new game makes: 32, 32, 1, 9, 63, 500.
    void generate() {
        rooms.clear();
        for (int level = 1; level <= 9; ++level) {
            if (!fillArea(1, 1, 63, 63, level, wallCode)) return;
            const int t = level == 1 ? 13 : below(13);
            stage(t, 0);
            const int x0 = 32 - stagedWidth / 2, y0 = 32 - stagedHeight / 2;
            stamp(level, x0, y0);
            firstRoomOfLevel[level] = static_cast<int32_t>(rooms.size());
            rooms.push_back({x0, y0, stagedWidth, stagedHeight, level, t});
            for (int pass = 0; pass < 500; ++pass)
                for (int attempt = 0; attempt < 1000; ++attempt)
                    if (tryAttach(level)) break;
            roomEndOfLevel[level] = static_cast<int32_t>(rooms.size());
        }
        for (int level = 1; level <= 9; ++level) {
            const int here = roomEndOfLevel[level] - firstRoomOfLevel[level];
            if (level > 1) placeStairs(level, 63 / 32 + 1);
            const int targets[4][2] = {{here / 25, chest}, {here / 5, candelabrum}, {here / 25, coffin}, {here / 60, fountain}};
            for (const auto& target : targets)
                if (target[0] != 0) placeFurniture(level, target[0], static_cast<uint8_t>(target[1]));
        }
    }

    void openWallGaps(int attempts) {
        for (int level = 1; level <= 9; ++level)
            for (int attempt = 0; attempt < attempts; ++attempt) {
                const int x = below(64);
                const int y = below(64);
                if (open(level, x - 1, y) && at(level, x, y) == wallCode && open(level, x + 1, y)) at(level, x, y) = floorCode;
                if (open(level, x, y + 1) && at(level, x, y) == wallCode && open(level, x, y - 1)) at(level, x, y) = floorCode;
            }
    }

private:
    uint8_t staging[stageSide * stageSide] = {};
    int stagedWidth = 0, stagedHeight = 0;

    uint8_t& at(int level, int x, int y) { return terrain[static_cast<size_t>(level * levelCells + y * side + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < side && y < side; }
    bool open(int level, int x, int y) { return inside(x, y) && at(level, x, y) != voidCode && at(level, x, y) != wallCode; }

    bool isAreaAll(int x0, int y0, int x1, int y1, int level, uint8_t code) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!inside(x, y) || at(level, x, y) != code) return false;
        return true;
    }

    bool fillArea(int x0, int y0, int x1, int y1, int level, uint8_t code) {
        if (!isAreaAll(x0, y0, x1, y1, level, voidCode)) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) at(level, x, y) = code;
        return true;
    }

    // Orientation 0 as drawn, 1 a quarter turn, 2 rows and columns swapped,
    // 3 the row order reversed.
    void size(int t, int r) {
        const Drawing& d = drawing(t);
        stagedWidth = r == 1 || r == 2 ? d.height : d.width;
        stagedHeight = r == 1 || r == 2 ? d.width : d.height;
    }

    void stage(int t, int r) {
        size(t, r);
        std::memset(staging, 0, sizeof staging);
        const Drawing& d = drawing(t);
        const int w = d.width, h = d.height;
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const char c = d.cells[i][j];
                if (c != 'd' && c != 'p') continue;
                int x = j, y = i;
                if (r == 1) x = i, y = w - 1 - j;
                if (r == 2) x = i, y = j;
                if (r == 3) y = h - 1 - i;
                staging[y * stageSide + x] = c == 'd' ? 1 : 3;
            }
    }

    void stamp(int level, int x0, int y0) {
        for (int y = 0; y < stagedHeight; ++y)
            for (int x = 0; x < stagedWidth; ++x) {
                if (staging[y * stageSide + x] == 1) at(level, x0 + x, y0 + y) = floorCode;
                if (staging[y * stageSide + x] == 3) at(level, x0 + x, y0 + y) = pillarCode;
            }
    }

    bool tryAttach(int level) {
        const int r = below(4);
        lastRotation = r;
        const int t = below(19);
        const int first = firstRoomOfLevel[level];
        const PlainRoom base = rooms[static_cast<size_t>(first + below(static_cast<int>(rooms.size()) - first))];
        const int px = base.x + below(base.width);
        const int py = base.y + below(base.height);
        if (!(px > 2 && px < side - 2 && py > 2 && py < side - 2)) return false;
        const int d = below(4);
        const int dx = d == 2 ? 1 : d == 3 ? -1 : 0, dy = d == 0 ? 1 : d == 1 ? -1 : 0;
        const int jx = px + dx, jy = py + dy, ex = jx + dx, ey = jy + dy;
        if (at(level, px, py) != floorCode || at(level, jx, jy) != wallCode || at(level, ex, ey) != wallCode) return false;
        size(t, r);
        const int ox = below(stagedWidth);
        const int oy = below(stagedHeight);
        if (!isAreaAll(ex - ox - 1, ey - oy - 1, ex - ox + stagedWidth, ey - oy + stagedHeight, level, wallCode))
            return false;
        stage(t, r);
        if (staging[oy * stageSide + ox] != 1) return false;
        stamp(level, ex - ox, ey - oy);
        rooms.push_back({ex - ox, ey - oy, stagedWidth, stagedHeight, level, t});
        at(level, jx, jy) = below(3) == 1 ? doorCode : floorCode;
        return true;
    }

    // A random cell of a random room of the level.
    void pickCell(int level, int& x, int& y, int& roomLevel) {
        const int here = roomEndOfLevel[level] - firstRoomOfLevel[level];
        const PlainRoom& room = rooms[static_cast<size_t>(firstRoomOfLevel[level] + below(here))];
        x = room.x + below(room.width);
        y = room.y + below(room.height);
        roomLevel = room.level;
    }

    void placeStairs(int level, int pairs) {
        for (int placed = 0, attempt = 0; placed < pairs && attempt < attemptLimit; ++attempt) {
            int x, y, roomLevel;
            pickCell(level, x, y, roomLevel);
            if (at(level, x, y) != floorCode || at(level - 1, x, y) != floorCode) continue;
            at(level, x, y) = stairsUp;
            at(level - 1, x, y) = stairsDown;
            ++placed;
        }
    }

    // One piece more than the target.
    void placeFurniture(int level, int target, uint8_t code) {
        for (int placed = 0, attempt = 0; placed <= target && attempt < attemptLimit; ++attempt) {
            int x, y, roomLevel;
            pickCell(level, x, y, roomLevel);
            if (at(roomLevel, x, y) != floorCode) continue;
            at(roomLevel, x, y) = code;
            ++placed;
        }
    }
};
}  // namespace literal
