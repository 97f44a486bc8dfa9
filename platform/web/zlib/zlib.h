// The few calls of the zlib interface the recorder makes, for the page's
// build, which has no zlib: answered by platform/web/zlib_stream.h. Only the
// page's build sees this folder.
#pragma once
#include <cstddef>

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;
typedef uLong uLongf;

#define Z_NULL 0
#define Z_OK 0
#define Z_STREAM_END 1
#define Z_STREAM_ERROR (-2)
#define Z_DATA_ERROR (-3)
#define Z_BUF_ERROR (-5)
#define Z_NO_FLUSH 0

uLong crc32(uLong crc, const Bytef* data, uInt size);
uLong compressBound(uLong size);
// Any level packs the same way.
int compress2(Bytef* packed, uLongf* packedSize, const Bytef* data, uLong size, int level);
int uncompress(Bytef* bytes, uLongf* size, const Bytef* packed, uLong packedSize);

// Inflating a stream in steps: the first call takes the whole stream from
// the input (it must be there in full: a cut one is Z_DATA_ERROR), each call
// hands on as much as the output holds, Z_STREAM_END with the last of it.
struct z_stream {
    const Bytef* next_in;
    uInt avail_in;
    uLong total_in;
    Bytef* next_out;
    uInt avail_out;
    uLong total_out;
    const char* msg;
    void* state;  // what is unpacked and not yet handed on
};
int inflateInit(z_stream* stream);
int inflate(z_stream* stream, int flush);
int inflateEnd(z_stream* stream);
