/*
 * Carries one level between the terrain table and two outside forms, a Tiled JSON map and a PNG
 * with one pixel per cell. The writers take their cells straight from terrain; the readers leave
 * terrain alone and fill a LevelCells, turning the file's top-down rows into the game's upward y.
 * A failed read returns false with the reason in error, and the cells are then not to be used.
 * importedLevelProblem compares the cells read with terrain, so it has to run while the table
 * still holds the old level.
 */
#include "tools/level_exchange.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/config.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "platform/files.h"
#include "tools/art.h"

namespace {
constexpr int tileSide = 16;
constexpr int tilesetColumns = 16;  // 16 x 16 tiles: the tile id is the cell code
constexpr size_t largestMapFile = 16 << 20;

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// --- A small JSON reader: values with the line each begins on ------------

struct Json {
    enum Type { null, boolean, number, string, array, object } type = null;
    // Also holds a boolean, as 1 or 0; a value of another type keeps 0.
    double value = 0;
    // Stays empty unless the value is a string, so comparing it with a word also turns away values
    // of the wrong type.
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;
    int line = 1;
    // Of two members with the same name the first is found. A value that is not an object has no
    // members and gives nullptr, so callers need not test the type first.
    const Json* member(const char* name) const {
        for (const auto& [key, v] : members)
            if (key == name) return &v;
        return nullptr;
    }
};

// A recursive reader over text it only refers to, so the text must outlive it. Each successful
// call leaves the position just past what it took.
struct JsonReader {
    const std::string& s;
    size_t at = 0;
    int line = 1;
    std::string error;

    // Keeps the first message, which has the line where reading stopped. The false it returns lets
    // callers fail in one statement.
    bool fail(const std::string& why) {
        if (error.empty()) error = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    void space() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\r' || s[at] == '\n')) {
            if (s[at] == '\n') ++line;
            ++at;
        }
    }
    // Moves on only after a full match, so several words can be tried at the same place.
    bool literal(const char* word) {
        const size_t n = std::strlen(word);
        if (s.compare(at, n, word) != 0) return false;
        at += n;
        return true;
    }
    // Must be called with the position on the opening quote.
    bool readString(std::string& out) {
        ++at;  // the opening quote
        while (at < s.size() && s[at] != '"') {
            if (s[at] == '\n') return fail("a string runs past the end of its line");
            if (s[at] == '\\') {
                // A backslash as the last character leaves the position at the end, which the test
                // after the loop reports as an unclosed string.
                if (++at >= s.size()) break;
                const char e = s[at];
                if (e == 'u') {
                    if (at + 4 >= s.size()) break;
                    out += '?';  // names only; no character beyond ASCII matters here
                    // Goes to the last of the four digits; the step at the end of the loop passes
                    // it.
                    at += 4;
                } else {
                    // Apart from n and t the escaped character is kept as it stands, so an escaped
                    // quote joins the text without ending it.
                    out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
            } else {
                out += s[at];
            }
            ++at;
        }
        if (at >= s.size()) return fail("a string is not closed");
        ++at;
        return true;
    }
    // Reads one value and, through itself, all that it holds. The depth limit bounds the
    // recursion, so a long run of opening brackets ends in a message rather than a full stack. v
    // must be new: a null leaves its type untouched.
    bool value(Json& v, int depth) {
        if (depth > 32) return fail("nested too deeply");
        space();
        // Taken after the blanks, so that a message names the line of the value itself and not
        // that of the comma before it.
        v.line = line;
        if (at >= s.size()) return fail("the file ends where a value should be");
        const char c = s[at];
        if (c == '{') {
            v.type = Json::object;
            ++at;
            space();
            // The empty object is settled here because the loop insists on a member each time
            // round, which also makes it refuse a comma before the closing brace.
            if (at < s.size() && s[at] == '}') return ++at, true;
            for (;;) {
                space();
                if (at >= s.size() || s[at] != '"') return fail("a member name should be here");
                std::string key;
                if (!readString(key)) return false;
                space();
                if (at >= s.size() || s[at] != ':') return fail("':' should follow \"" + key + "\"");
                ++at;
                // The member is added first and then filled in place. The reference stays good
                // because the nested call adds only to the new value's own lists.
                v.members.emplace_back(key, Json{});
                if (!value(v.members.back().second, depth + 1)) return false;
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == '}') return ++at, true;
                return fail("',' or '}' should be here");
            }
        }
        if (c == '[') {
            v.type = Json::array;
            ++at;
            space();
            if (at < s.size() && s[at] == ']') return ++at, true;
            for (;;) {
                v.items.emplace_back();
                if (!value(v.items.back(), depth + 1)) return false;
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == ']') return ++at, true;
                return fail("',' or ']' should be here");
            }
        }
        if (c == '"') {
            v.type = Json::string;
            return readString(v.text);
        }
        if (literal("true") || literal("false")) {
            v.type = Json::boolean;
            // The position is already past the word, so its last two letters decide: "ue" gives 1
            // for true, "se" gives 0 for false.
            v.value = s[at - 1] == 'e' && s[at - 2] == 'u';
            return true;
        }
        if (literal("null")) return true;
        if (c == '-' || (c >= '0' && c <= '9')) {
            // Collects every character a number may contain and lets strtod judge the whole: of
            // "1-2" it reads the 1, stops at the minus, and the text is refused.
            const size_t start = at;
            while (at < s.size() && std::strchr("+-.eE0123456789", s[at])) ++at;
            const std::string number = s.substr(start, at - start);
            char* end = nullptr;
            v.type = Json::number;
            v.value = std::strtod(number.c_str(), &end);
            if (!end || *end) return fail("'" + number + "' is not a number");
            return true;
        }
        return fail(std::string("unexpected '") + c + "'");
    }
};

// A missing member arrives as a null pointer and is refused like a wrong one. The range is tested
// before the cast, so with bounds that fit 64 bits the cast cannot overflow. With 64 as both
// bounds 64 passes; 64.5 fails already on the range, and between 0 and 255 it fails because the
// cast gives 64.
bool wholeNumber(const Json* v, double low, double high) {
    return v && v->type == Json::number && v->value >= low && v->value <= high &&
           v->value == static_cast<double>(static_cast<int64_t>(v->value));
}

// --- The PNG colours ------------------------------------------------------

struct Named {
    uint8_t code;
    LegendColour colour;
};
// Landscape and the dungeon's own cells in colours that read as a map; the
// furniture and the rest follow a rule (legendColour).
constexpr Named namedColours[] = {
    {0, {0, 0, 0}},         {10, {120, 200, 80}},   {11, {20, 90, 30}},     {12, {60, 140, 40}},
    {13, {100, 120, 100}},  {14, {60, 120, 220}},   {15, {20, 50, 150}},    {16, {90, 110, 70}},
    {17, {230, 210, 130}},  {18, {160, 170, 90}},   {19, {140, 120, 100}},  {20, {230, 230, 240}},
    {21, {40, 160, 60}},    {22, {200, 170, 110}},  {23, {30, 120, 50}},    {24, {50, 100, 40}},
    {60, {150, 120, 90}},   {61, {90, 90, 90}},     {68, {210, 210, 200}},  {70, {140, 80, 30}},
    {76, {255, 255, 0}},    {77, {255, 160, 0}},    {180, {255, 80, 80}},   {181, {255, 230, 80}},
    {182, {80, 140, 255}},  {183, {80, 220, 120}},  {184, {200, 30, 30}},   {189, {255, 255, 255}},
    {190, {70, 50, 40}},    {191, {120, 90, 160}},  {192, {160, 160, 200}}, {193, {40, 160, 90}},
};
}  // namespace

// readLevelPng finds a code by its colour, so colours must stay distinct. Code 62 has no entry and
// gets (62, 193, 200). A table colour could clash with the rule only if its blue is 200 and its
// red and green add up to 255; the two entries with blue 200 add up to 420 and 320. Check this
// when adding an entry.
LegendColour legendColour(int code) {
    for (const Named& n : namedColours)
        if (n.code == code) return n.colour;
    // Everything else: red from the code, so no two codes share a colour.
    return {static_cast<uint8_t>(code), static_cast<uint8_t>(255 - code), 200};
}

// --- Tiled ----------------------------------------------------------------

std::string tilesetJson() {
    std::ostringstream out;
    out << "{ \"type\": \"tileset\", \"version\": \"1.8\", \"name\": \"orv-cells\",\n"
        << "  \"tilewidth\": " << tileSide << ", \"tileheight\": " << tileSide << ", \"tilecount\": 256, \"columns\": "
        << tilesetColumns << ",\n"
        << "  \"margin\": 0, \"spacing\": 0,\n"
        << "  \"image\": \"orv-cells.png\", \"imagewidth\": " << tileSide * tilesetColumns
        << ", \"imageheight\": " << tileSide * 256 / tilesetColumns << ",\n"
        << "  \"tiles\": [\n";
    // JSON allows no comma after the last item, and which code comes last depends on the names, so
    // the comma is written before each item but the first.
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        const char* name = cellCodeName(code);
        // A code without a name gets no property, yet its tile still counts among the 256, so the
        // ids after it do not shift.
        if (!name) continue;
        out << (first ? "" : ",\n") << "    { \"id\": " << code << ", \"properties\": [ { \"name\": \"cell\", "
            << "\"type\": \"string\", \"value\": \"" << name << "\" } ] }";
        first = false;
    }
    out << "\n  ]\n}\n";
    return out.str();
}

std::string levelTiledJson(int level, const std::string& tilesetSource) {
    std::ostringstream out;
    out << "{ \"type\": \"map\", \"version\": \"1.8\", \"orientation\": \"orthogonal\", \"renderorder\": \"right-down\",\n"
        << "  \"width\": " << mapSize << ", \"height\": " << mapSize << ", \"tilewidth\": " << tileSide
        << ", \"tileheight\": " << tileSide << ", \"infinite\": false,\n"
        << "  \"nextlayerid\": 2, \"nextobjectid\": 1,\n"
        << "  \"tilesets\": [ { \"firstgid\": 1, \"source\": \"" << tilesetSource << "\" } ],\n"
        << "  \"layers\": [ { \"type\": \"tilelayer\", \"id\": 1, \"name\": \"level " << level << "\",\n"
        << "    \"width\": " << mapSize << ", \"height\": " << mapSize
        << ", \"x\": 0, \"y\": 0, \"opacity\": 1, \"visible\": true,\n"
        << "    \"data\": [\n";
    // Tiled's rows run from the top; the game's y grows upward. Void is no tile.
    for (int y = mapSize - 1; y >= 0; --y) {
        out << "      ";
        for (int x = 0; x < mapSize; ++x) {
            const int code = terrain[cellIndex(level, x, y)];
            // The first tile number is 1, so code 10 is written as 11 and 0 is left for no tile.
            // The comma is dropped only after the very last cell, x 63 of row y 0.
            out << (code == codeVoid ? 0 : code + 1) << (x + 1 < mapSize || y > 0 ? "," : "");
        }
        out << "\n";
    }
    out << "    ] } ]\n}\n";
    return out.str();
}

// Checks the map from the outside in and touches cells only once the layer's shape is known to be
// right. A bad tile after that leaves them partly filled.
bool readTiledLevel(const std::string& text, LevelCells& cells, std::string& error) {
    if (text.size() > largestMapFile) return error = "larger than any map of 64 x 64 cells", false;
    JsonReader reader{text, 0, 1, {}};
    Json map;
    if (!reader.value(map, 0)) return error = reader.error, false;
    if (map.type != Json::object) return error = "line 1: not a Tiled map", false;
    // Reports the line of the value at fault; for something absent, callers pass the value that
    // should have held it.
    auto refuse = [&](const Json& where, const std::string& why) {
        error = "line " + std::to_string(where.line) + ": " + why;
        return false;
    };
    // A map without this member counts as finite; true was stored as 1.
    const Json* infinite = map.member("infinite");
    if (infinite && infinite->value != 0) return refuse(*infinite, "an infinite map; the game's levels are 64 x 64");
    if (!wholeNumber(map.member("width"), mapSize, mapSize) || !wholeNumber(map.member("height"), mapSize, mapSize))
        return refuse(map, "the map is not 64 x 64 tiles");
    // One tileset only, because every tile number below is measured from a single firstgid.
    const Json* tilesets = map.member("tilesets");
    if (!tilesets || tilesets->type != Json::array || tilesets->items.size() != 1)
        return refuse(tilesets ? *tilesets : map, "the map should use one tileset, the game's cells");
    const Json* firstGid = tilesets->items[0].member("firstgid");
    if (!wholeNumber(firstGid, 1, 1 << 28)) return refuse(tilesets->items[0], "the tileset has no firstgid");
    const Json* layers = map.member("layers");
    const Json* layer = nullptr;
    if (!layers || layers->type != Json::array) return refuse(map, "no layers");
    for (const Json& l : layers->items) {
        // Layers of other types are passed over, not refused.
        const Json* type = l.member("type");
        if (!type || type->text != "tilelayer") continue;
        if (layer) return refuse(l, "a second tile layer; a level is one layer");
        layer = &l;
    }
    if (!layer) return refuse(*layers, "no tile layer");
    if (!wholeNumber(layer->member("width"), mapSize, mapSize) || !wholeNumber(layer->member("height"), mapSize, mapSize))
        return refuse(*layer, "the tile layer is not 64 x 64");
    // Without an encoding the data is a plain array. Packed data such as base64 is a string, and
    // is named here before the array test would give a vaguer reason.
    const Json* encoding = layer->member("encoding");
    if (encoding && encoding->text != "csv")
        return refuse(*encoding, "layer data in " + encoding->text + "; save the layer as CSV");
    const Json* data = layer->member("data");
    // The exact count lets the loop below index the items without testing bounds.
    if (!data || data->type != Json::array || data->items.size() != static_cast<size_t>(cellsPerLevel))
        return refuse(data ? *data : *layer, "the layer's data is not 4096 tiles");
    cells.codes.assign(cellsPerLevel, codeVoid);
    cells.lines.assign(cellsPerLevel, 0);
    const int64_t first = static_cast<int64_t>(firstGid->value);
    for (int i = 0; i < cellsPerLevel; ++i) {
        const Json& tile = data->items[static_cast<size_t>(i)];
        // Item 0 is the top left cell (0, 63), item 64 is (0, 62) and item 4095 is (63, 0).
        const int x = i % mapSize, y = mapSize - 1 - i / mapSize;
        if (!wholeNumber(&tile, 0, 4294967295.0)) return refuse(tile, "tile at " + at(x, y) + " is not a tile number");
        const int64_t gid = static_cast<int64_t>(tile.value);
        // Tiled keeps its flip and rotation flags in the top four bits of a 32-bit tile number, so
        // a number of 2 to the 28th or more has at least one set. This comes before the code test
        // to give the true reason.
        if (gid >= (int64_t{1} << 28))
            return refuse(tile, "tile at " + at(x, y) + " is flipped or rotated; cells cannot be");
        // Zero means no tile whatever firstgid is, so it is not shifted. With firstgid 1 tile 11
        // is code 10; with firstgid 101 that code would be tile 111.
        const int64_t id = gid == 0 ? 0 : gid - first;
        if (id < 0 || id > 255 || !cellCodeName(static_cast<int>(id)))
            return refuse(tile, "tile " + std::to_string(gid) + " at " + at(x, y) + " is not a cell code");
        const int cell = y * mapSize + x;
        cells.codes[static_cast<size_t>(cell)] = static_cast<uint8_t>(id);
        cells.lines[static_cast<size_t>(cell)] = tile.line;
    }
    return true;
}

// --- PNG ------------------------------------------------------------------

bool writeLevelPng(int level, const std::string& path, std::string& error) {
    // The game's x and y are passed on with no flip here; readLevelPng takes the top row of the
    // file as y 63.
    Picture picture(mapSize, mapSize);
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x) {
            const LegendColour c = legendColour(terrain[cellIndex(level, x, y)]);
            picture.set(x, y, {c.r, c.g, c.b});
        }
    if (!writePng(path, picture, false)) return error = "cannot write '" + path + "'", false;
    return true;
}

namespace {
// PNG stores numbers with the high byte first. Each byte is widened before the shift, since a byte
// of 128 or more moved up 24 places would not fit a signed int.
uint32_t bigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The PNG Paeth predictor: of left, above and upper left, the one nearest to a + b - c. For 50, 60
// and 55 the target is 55, so c is taken. Ties go to a, then b; another order would restore wrong
// bytes, and the error would spread to later pixels.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
}  // namespace

// Works in three passes: gather the chunks, unpack the pixel stream, then undo the row filters and
// look up each colour. The line numbers stay 0.
bool readLevelPng(const std::string& path, LevelCells& cells, std::string& error) {
    std::vector<uint8_t> file;
    if (!readWholeFile(path, file, levelFileLimit, error)) return false;
    constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return error = "not a PNG", false;
    int colourType = -1;
    std::vector<uint8_t> packed, palette;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // A chunk has 12 bytes besides its body: length, type and check sum. The position never
        // passes the end of the file, so the subtraction cannot wrap. A file without IEND also
        // ends up here.
        if (file.size() - at < 12) return error = "the PNG ends inside a chunk", false;
        const uint32_t length = bigEndian(&file[at]);
        // Compared with what is left rather than added to the position, so a huge length cannot
        // overflow. The check sum and the copies below rely on this test.
        if (length > file.size() - at - 12) return error = "a PNG chunk runs past the end of the file", false;
        const uint8_t* type = &file[at + 4];
        const uint8_t* body = type + 4;
        // The check sum covers the type and the body but not the length, hence the 4 added bytes.
        if (crc32(crc32(0L, Z_NULL, 0), type, length + 4) != bigEndian(body + length))
            return error = "a PNG chunk is damaged (its check sum does not match)", false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) return error = "the PNG header is the wrong size", false;
            if (bigEndian(body) != mapSize || bigEndian(body + 4) != mapSize)
                return error = "the PNG is " + std::to_string(bigEndian(body)) + " x " + std::to_string(bigEndian(body + 4)) +
                               " pixels, not 64 x 64", false;
            // Colour type 2 is RGB, 3 is indexed and 6 is RGBA. The three bytes after it are
            // compression, filter method and interlace, and must all be 0.
            colourType = body[9];
            if (body[8] != 8 || (colourType != 2 && colourType != 3 && colourType != 6) || body[10] || body[11] || body[12])
                return error = "the PNG should be 8-bit RGB, RGBA or indexed, without interlace", false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(body, body + length);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The pixel data may be split over several chunks that form one zlib stream, so the
            // pieces are joined in file order before unpacking.
            packed.insert(packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (colourType < 0) return error = "the PNG has no header", false;
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 1;
    const size_t stride = static_cast<size_t>(mapSize * channels);
    // Each row has one filter byte before its pixels: for RGB the stride is 192, so 193 x 64 =
    // 12352 bytes.
    std::vector<uint8_t> raw((stride + 1) * mapSize);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the room available and comes back as the bytes written, so a stream that
    // is too long or too short is refused.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size())
        return error = "the PNG's pixels cannot be unpacked", false;
    cells.codes.assign(cellsPerLevel, codeVoid);
    cells.lines.assign(cellsPerLevel, 0);
    // The filters treat the row above the first one as all zeros.
    std::vector<uint8_t> previous(stride, 0), row(stride);
    for (int r = 0; r < mapSize; ++r) {
        const uint8_t filter = raw[r * (stride + 1)];
        if (filter > 4) return error = "row " + std::to_string(r) + " of the PNG has an unknown filter", false;
        for (size_t i = 0; i < stride; ++i) {
            // The byte of the same channel one pixel to the left, taken from the restored row and
            // not from the raw data; 0 at the left edge.
            const int a = i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
            const int b = previous[i], c = i >= static_cast<size_t>(channels) ? previous[i - static_cast<size_t>(channels)] : 0;
            const int predictor = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
            // The sum wraps at 256 as PNG requires: 250 plus a predictor of 10 gives 4.
            row[i] = static_cast<uint8_t>(raw[r * (stride + 1) + 1 + i] + predictor);
        }
        // Copied only after the whole row is restored, because the filters still need the old row
        // above until then.
        previous = row;
        const int y = mapSize - 1 - r;
        for (int x = 0; x < mapSize; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x * channels)];
            // The alpha of an RGBA pixel is ignored. For an indexed image this is only a
            // placeholder, replaced from the palette below.
            LegendColour c{p[0], channels > 1 ? p[1] : uint8_t{0}, channels > 1 ? p[2] : uint8_t{0}};
            if (channels == 1) {
                // Index 5 uses palette bytes 15 to 17, so the palette needs at least 18.
                if (static_cast<size_t>(p[0]) * 3 + 2 >= palette.size())
                    return error = "pixel " + at(x, y) + " uses a colour the PNG's palette lacks", false;
                c = {palette[p[0] * 3u], palette[p[0] * 3u + 1], palette[p[0] * 3u + 2]};
            }
            int code = -1;
            // Inverts legendColour by trying the codes in turn. Codes without a name are skipped,
            // so their colour is refused even though the rule gives them one.
            for (int k = 0; k < 256 && code < 0; ++k) {
                const LegendColour l = legendColour(k);
                if (cellCodeName(k) && l.r == c.r && l.g == c.g && l.b == c.b) code = k;
            }
            if (code < 0) {
                char rgb[16];
                std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", c.r, c.g, c.b);
                return error = "pixel " + at(x, y) + " is " + rgb + ", the colour of no cell code", false;
            }
            cells.codes[static_cast<size_t>(y * mapSize + x)] = static_cast<uint8_t>(code);
        }
    }
    return true;
}

// --- Stairs ---------------------------------------------------------------

std::string importedLevelProblem(int level, const LevelCells& cells) {
    // Returns the first problem in cell order, starting from the row y 0.
    for (int cell = 0; cell < cellsPerLevel; ++cell) {
        const int x = cell % mapSize, y = cell / mapSize;
        const int line = cells.lines.empty() ? 0 : cells.lines[static_cast<size_t>(cell)];
        const std::string where = (line ? "line " + std::to_string(line) + ": " : std::string()) + "the stairs ";
        const uint8_t now = cells.codes[static_cast<size_t>(cell)];
        const uint8_t was = terrain[cellIndex(level, x, y)];
        // Past either end of the world the neighbour is -1, which equals no cell code, so stairs
        // leading there fail the pair tests below.
        const int above = level > 0 ? terrain[cellIndex(level - 1, x, y)] : -1;
        const int below = level + 1 < levelCount ? terrain[cellIndex(level + 1, x, y)] : -1;
        const std::string up = std::to_string(level - 1), down = std::to_string(level + 1);
        // The first two tests look at the new cells: each stair needs its other half in the same
        // column on the next level.
        if (now == codeStairsUp && above != codeStairsDown)
            return where + "up at " + at(x, y) + (level == 0 ? " lead out of the world"
                                                              : " have no stairs down above them on level " + up);
        if (now == codeStairsDown && below != codeStairsUp)
            return where + "down at " + at(x, y) + (below < 0 ? " lead out of the world"
                                                                : " have no stairs up below them on level " + down);
        // The last two tests protect the neighbours: stairs that are paired now must not be left
        // alone. On level 2, replacing stairs up that have stairs down above them on level 1 is
        // refused. Stairs that had no partner before may go. The message names the half that would
        // remain.
        if (was == codeStairsUp && above == codeStairsDown && now != codeStairsUp)
            return where + "down at " + at(x, y) + " on level " + up + " would lose their stairs up";
        if (was == codeStairsDown && below == codeStairsUp && now != codeStairsDown)
            return where + "up at " + at(x, y) + " on level " + down + " would lose their stairs down";
    }
    return {};
}
