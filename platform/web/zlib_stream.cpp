/*
 * Packs bytes into zlib streams and unpacks them, over whole buffers in memory, and computes the
 * two checksums. Packing looks up earlier three-byte starts in a hash table and sends literals and
 * matches through a BitWriter as one fixed-code block, then appends the Adler-32 of the input.
 * Unpacking passes one BitReader from block to block, and all blocks append to the same output,
 * since a match may reach back into an earlier block. Errors travel up as false, and the checksum
 * is compared after the last block.
 */
#include "platform/web/zlib_stream.h"

#include <array>

namespace {
// Deflate's length and distance codes: the first value of each and its
// count of extra bits.
constexpr uint16_t lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                       193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order a dynamic block lists the code lengths of its code lengths in.
constexpr uint8_t lengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int maxBits = 15;
constexpr size_t window = 32768;
constexpr int longestMatch = 258;

// Entry n is byte n after eight shifts with the reflected CRC-32 polynomial, so crc32Update can
// take a whole byte per step.
std::array<uint32_t, 256> crcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// ---- reading ---------------------------------------------------------------

struct BitReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint32_t bits = 0;
    int count = 0;
    // Set when the input runs out and never cleared, so a caller may take several fields and test
    // it once.
    bool bad = false;

    // Fields come lowest bit first. Bytes are loaded only when needed, so fewer than eight bits
    // are left after a call; stored blocks and the trailer rely on this to find the next whole
    // byte at `at`. A width of 0 reads nothing and gives 0.
    uint32_t take(int n) {
        while (count < n) {
            if (at >= size) {
                bad = true;
                return 0;
            }
            bits |= static_cast<uint32_t>(data[at++]) << count;
            count += 8;
        }
        const uint32_t value = bits & ((1u << n) - 1);
        bits >>= n;
        count -= n;
        return value;
    }
};

// A canonical code: how many codes of each length, and the symbols in code
// order (by length, then by symbol).
struct Code {
    uint16_t counts[maxBits + 1] = {};
    uint16_t symbols[320] = {};
};

// False for lengths that give more codes than there is room for.
bool buildCode(Code& code, const uint8_t* lengths, int n) {
    for (int s = 0; s < n; ++s) ++code.counts[lengths[s]];
    code.counts[0] = 0;
    int left = 1;
    for (int len = 1; len <= maxBits; ++len) {
        // `left` counts the free codes of this length and doubles with each added bit: three codes
        // of length 1 give 2 - 3 = -1. Codes left unused are accepted, as with the thirty fixed
        // distance codes.
        left = (left << 1) - code.counts[len];
        if (left < 0) return false;
    }
    // The loop below also writes offsets[maxBits + 1], hence the extra entry.
    uint16_t offsets[maxBits + 2] = {};
    for (int len = 1; len <= maxBits; ++len) offsets[len + 1] = static_cast<uint16_t>(offsets[len] + code.counts[len]);
    for (int s = 0; s < n; ++s)
        if (lengths[s]) code.symbols[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
    return true;
}

// One symbol, its code read a bit at a time from the first bit; -1 for a
// code the table does not hold.
int decode(BitReader& in, const Code& code) {
    // `first` is the lowest code of the current length, `index` the place of its symbol. With
    // lengths 1, 2, 2 for symbols 0, 1, 2, the bits 1, 0 miss at length 1; then first = 2, value =
    // 2 and index = 1 give symbol 1.
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= maxBits; ++len) {
        value |= static_cast<int>(in.take(1));
        if (in.bad) return -1;
        const int count = code.counts[len];
        if (value - first < count) return code.symbols[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

bool inflateCodes(BitReader& in, const Code& literals, const Code& distances, std::vector<uint8_t>& out, size_t limit) {
    for (;;) {
        const int symbol = decode(in, literals);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (out.size() >= limit) return false;
            out.push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        // The fixed code also holds 286 and 287, which name no length.
        if (symbol > 285) return false;
        // Symbol 266 is 13 plus one extra bit, so a length of 13 or 14.
        const size_t length = lengthBase[symbol - 257] + in.take(lengthExtra[symbol - 257]);
        const int d = decode(in, distances);
        if (d < 0 || d > 29) return false;
        const size_t distance = distanceBase[d] + in.take(distanceExtra[d]);
        // A distance must not reach before the first output byte. Missing extra bits read as 0, so
        // in.bad is tested before anything is copied.
        if (in.bad || distance > out.size() || out.size() + length > limit) return false;
        // Copied byte by byte because source and target may overlap: distance 1 with length 5
        // repeats the last byte five times.
        for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

void fixedLengths(uint8_t (&lengths)[288]) {
    // Symbols 286 and 287 must be counted although they are refused later: without them every
    // nine-bit code would start at a lower value.
    for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
}

bool inflateDynamic(BitReader& in, std::vector<uint8_t>& out, size_t limit) {
    const int literalCount = static_cast<int>(in.take(5)) + 257;
    const int distanceCount = static_cast<int>(in.take(5)) + 1;
    const int lengthCount = static_cast<int>(in.take(4)) + 4;
    if (in.bad || literalCount > 286 || distanceCount > 30) return false;
    uint8_t lengths[320] = {};
    // Lengths not sent stay 0. If the input ends here, the first decode below fails on its first
    // bit.
    for (int i = 0; i < lengthCount; ++i) lengths[lengthOrder[i]] = static_cast<uint8_t>(in.take(3));
    Code lengthCode;
    if (!buildCode(lengthCode, lengths, 19)) return false;
    const int total = literalCount + distanceCount;
    // Literal and distance lengths are one sequence, so a repeat may cross from one table into the
    // other, but not past `total`.
    for (int i = 0; i < total;) {
        const int symbol = decode(in, lengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[i++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (i == 0) return false;
            repeated = lengths[i - 1];
            times = 3 + static_cast<int>(in.take(2));
        } else {
            // Both give zeros: 17 for 3 to 10 places, 18 for 11 to 138.
            times = symbol == 17 ? 3 + static_cast<int>(in.take(3)) : 11 + static_cast<int>(in.take(7));
        }
        if (in.bad || i + times > total) return false;
        while (times-- > 0) lengths[i++] = repeated;
    }
    if (lengths[256] == 0) return false;  // no end of the block
    Code literals, distances;
    if (!buildCode(literals, lengths, literalCount) || !buildCode(distances, lengths + literalCount, distanceCount))
        return false;
    return inflateCodes(in, literals, distances, out, limit);
}

// ---- writing ---------------------------------------------------------------

struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t bits = 0;
    int count = 0;

    // `value` must fit in `n` bits, or it would spill into the next field. At most seven bits wait
    // between calls.
    void put(uint32_t value, int n) {
        bits |= value << count;
        count += n;
        while (count >= 8) {
            out.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    // Huffman codes go first bit first, the reverse of other fields.
    void putCode(uint32_t code, int n) {
        uint32_t reversed = 0;
        for (int i = 0; i < n; ++i) reversed |= ((code >> i) & 1) << (n - 1 - i);
        put(reversed, n);
    }
    void flush() {
        if (count > 0) out.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        count = 0;
    }
};

// These codes must agree with what buildCode makes of fixedLengths, by which the reader decodes
// them.
void putLiteral(BitWriter& out, int symbol) {
    if (symbol < 144)
        out.putCode(0x30 + symbol, 8);
    else if (symbol < 256)
        out.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.putCode(symbol - 256, 7);
    else
        out.putCode(0xC0 + symbol - 280, 8);
}

// Takes lengths from 3 and distances from 1; smaller ones would run the searches off the tables.
// Length 14 goes out as symbol 266 with extra bit 1, distance 6 as code 4 with extra bit 1.
void putMatch(BitWriter& out, int length, int distance) {
    // Searching from the top gives 258 its own code without extra bits.
    int l = 28;
    while (lengthBase[l] > length) --l;
    putLiteral(out, 257 + l);
    out.put(static_cast<uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) --d;
    out.putCode(static_cast<uint32_t>(d), 5);
    out.put(static_cast<uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

// Reads three bytes. Different triples can share a hash, so zlibPack compares the bytes
// themselves.
uint32_t hashAt(const uint8_t* p) { return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & 0x7FFF; }
}  // namespace

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = crcTable();
    // Inverted on entry and exit, so a result can be passed back in to continue over the next
    // piece.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32Update(uint32_t adler, const uint8_t* data, size_t size) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // The sums stay below 2^32 for this many bytes between reductions.
        const size_t run = size < 5552 ? size : 5552;
        for (size_t i = 0; i < run; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += run;
        size -= run;
    }
    return (b << 16) | a;
}

void zlibPack(const uint8_t* data, size_t size, std::vector<uint8_t>& packed) {
    packed.clear();
    packed.push_back(0x78);  // deflate, a 32 KiB window
    packed.push_back(0x01);  // the fastest level; the header's check
    BitWriter out{packed};
    out.put(1, 1);  // the last block
    out.put(1, 2);  // fixed codes
    // The latest position seen for each hash, -1 for none.
    std::vector<int32_t> head(0x8000, -1);
    size_t i = 0;
    while (i < size) {
        int length = 0;
        size_t distance = 0;
        if (i + 3 <= size) {
            const uint32_t h = hashAt(data + i);
            const int32_t candidate = head[h];
            head[h] = static_cast<int32_t>(i);
            if (candidate >= 0 && i - static_cast<size_t>(candidate) <= window) {
                const size_t most = size - i < longestMatch ? size - i : longestMatch;
                // The match may run past `i` into the bytes it describes: ten equal bytes become
                // one literal and a match of length 9 at distance 1.
                size_t n = 0;
                while (n < most && data[candidate + n] == data[i + n]) ++n;
                if (n >= 3) {
                    length = static_cast<int>(n);
                    distance = i - static_cast<size_t>(candidate);
                }
            }
        }
        if (length == 0) {
            putLiteral(out, data[i++]);
            continue;
        }
        putMatch(out, length, static_cast<int>(distance));
        // The repeat's own places go into the table, so the next one finds it.
        for (size_t end = i + static_cast<size_t>(length), p = i + 1; p < end; ++p)
            if (p + 3 <= size) head[hashAt(data + p)] = static_cast<int32_t>(p);
        i += static_cast<size_t>(length);
    }
    putLiteral(out, 256);
    out.flush();
    const uint32_t adler = adler32Update(1, data, size);
    // The checksum is stored high byte first, unlike the fields before it.
    for (int shift = 24; shift >= 0; shift -= 8) packed.push_back(static_cast<uint8_t>(adler >> shift));
}

bool zlibUnpackFront(const uint8_t* data, size_t size, std::vector<uint8_t>& bytes, size_t limit, size_t& used) {
    bytes.clear();
    // Six bytes are the header and checksum alone. A stream that asks for a preset dictionary is
    // refused too.
    if (size < 6 || (data[0] & 0x0F) != 8 || (data[0] >> 4) > 7 || ((data[0] << 8) | data[1]) % 31 != 0 || (data[1] & 0x20))
        return false;
    BitReader in{data + 2, size - 2};
    bool last = false;
    while (!last) {
        last = in.take(1) == 1;
        const uint32_t type = in.take(2);
        if (in.bad) return false;
        if (type == 0) {
            in.bits = 0;
            in.count = 0;  // to the next byte
            if (in.at + 4 > in.size) return false;
            const size_t length = in.data[in.at] | (in.data[in.at + 1] << 8);
            const size_t check = in.data[in.at + 2] | (in.data[in.at + 3] << 8);
            in.at += 4;
            // The length is stored twice, the second time inverted; both bounds are checked before
            // the copy.
            if ((length ^ 0xFFFF) != check || in.at + length > in.size || bytes.size() + length > limit) return false;
            bytes.insert(bytes.end(), in.data + in.at, in.data + in.at + length);
            in.at += length;
        } else if (type == 1) {
            uint8_t lengths[288];
            fixedLengths(lengths);
            uint8_t distanceLengths[30];
            for (uint8_t& l : distanceLengths) l = 5;
            Code literals, distances;
            buildCode(literals, lengths, 288);
            buildCode(distances, distanceLengths, 30);
            if (!inflateCodes(in, literals, distances, bytes, limit)) return false;
        } else if (type == 2) {
            if (!inflateDynamic(in, bytes, limit)) return false;
        } else {
            return false;
        }
    }
    // The checksum follows in the next four whole bytes.
    if (in.at + 4 > in.size) return false;
    const uint8_t* trailer = in.data + in.at;
    const uint32_t adler = (uint32_t{trailer[0]} << 24) | (trailer[1] << 16) | (trailer[2] << 8) | trailer[3];
    // Counted from the start of `data`, so the two header bytes are added back. On false, `bytes`
    // may hold partial output.
    used = 2 + in.at + 4;
    return adler == adler32Update(1, bytes.data(), bytes.size());
}

bool zlibUnpack(const uint8_t* data, size_t size, std::vector<uint8_t>& bytes, size_t limit) {
    size_t used = 0;
    // Bytes after the stream make it fail here.
    return zlibUnpackFront(data, size, bytes, limit, used) && used == size;
}
