// A small PNG writer for the icons and the contact sheet: 8-bit RGBA, no
// interlace, every row unfiltered, the image data deflated by zlib.
#include <vector>

#include <zlib.h>

#include "platform/files.h"
#include "tools/art.h"

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool writePng(const std::string& path, const Picture& picture, bool keysTransparent) {
    // PNG rows run from the top; a Picture's row 0 is the bottom one.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(picture.height) * (1 + static_cast<size_t>(picture.width) * 4));
    for (int y = picture.height - 1; y >= 0; --y) {
        raw.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = picture.get(x, y);
            const bool clear = keysTransparent && isTransparent(c);
            raw.push_back(clear ? 0 : c.r);
            raw.push_back(clear ? 0 : c.g);
            raw.push_back(clear ? 0 : c.b);
            raw.push_back(clear ? 0 : 255);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    putU32(header, static_cast<uint32_t>(picture.width));
    putU32(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, no filter choice, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});

    std::string error;
    return writeWholeFile(path, file, error);
}
