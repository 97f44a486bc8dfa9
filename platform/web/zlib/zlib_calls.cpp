#include "zlib.h"

#include <cstring>
#include <vector>

#include "platform/web/zlib_stream.h"

uLong crc32(uLong crc, const Bytef* data, uInt size) {
    return data ? crc32Update(static_cast<uint32_t>(crc), data, size) : 0;
}

// A literal costs at most nine bits; the frame and the block's ends a few bytes.
uLong compressBound(uLong size) { return size + size / 8 + 16; }

int compress2(Bytef* packed, uLongf* packedSize, const Bytef* data, uLong size, int) {
    std::vector<uint8_t> out;
    zlibPack(data, size, out);
    if (out.size() > *packedSize) return Z_BUF_ERROR;
    std::memcpy(packed, out.data(), out.size());
    *packedSize = static_cast<uLongf>(out.size());
    return Z_OK;
}

int uncompress(Bytef* bytes, uLongf* size, const Bytef* packed, uLong packedSize) {
    std::vector<uint8_t> out;
    out.reserve(*size);
    if (!zlibUnpack(packed, packedSize, out, *size)) return Z_DATA_ERROR;
    std::memcpy(bytes, out.data(), out.size());
    *size = static_cast<uLongf>(out.size());
    return Z_OK;
}
