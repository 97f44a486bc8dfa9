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

namespace {
struct Unpacked {
    std::vector<uint8_t> bytes;
    size_t handedOn = 0;
    bool taken = false;
};
// This inflate unpacks the whole stream at its first call, where zlib's own
// hands out as much as asked for: so it stops where the one caller of it
// (the recordings' reader, looking for where a damaged block's stream ends)
// stops asking, at the largest read a recording holds (64 MiB) and one piece
// of its scratch. A stream that would unpack to more is damage either way.
constexpr size_t inflateLimit = (size_t{64} << 20) + 16384;
}  // namespace

int inflateInit(z_stream* stream) {
    stream->state = new Unpacked;
    stream->total_in = stream->total_out = 0;
    stream->msg = nullptr;
    return Z_OK;
}

int inflate(z_stream* stream, int) {
    auto* unpacked = static_cast<Unpacked*>(stream->state);
    if (!unpacked) return Z_STREAM_ERROR;
    if (!unpacked->taken) {
        size_t used = 0;
        if (!zlibUnpackFront(stream->next_in, stream->avail_in, unpacked->bytes, inflateLimit, used)) return Z_DATA_ERROR;
        unpacked->taken = true;
        stream->next_in += used;
        stream->avail_in -= static_cast<uInt>(used);
        stream->total_in += used;
    }
    const size_t left = unpacked->bytes.size() - unpacked->handedOn;
    const size_t part = left < stream->avail_out ? left : stream->avail_out;
    if (part > 0) std::memcpy(stream->next_out, unpacked->bytes.data() + unpacked->handedOn, part);
    unpacked->handedOn += part;
    stream->next_out += part;
    stream->avail_out -= static_cast<uInt>(part);
    stream->total_out += part;
    return unpacked->handedOn == unpacked->bytes.size() ? Z_STREAM_END : Z_OK;
}

int inflateEnd(z_stream* stream) {
    delete static_cast<Unpacked*>(stream->state);
    stream->state = nullptr;
    return Z_OK;
}
