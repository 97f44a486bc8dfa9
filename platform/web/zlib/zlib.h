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
#define Z_DATA_ERROR (-3)
#define Z_BUF_ERROR (-5)

uLong crc32(uLong crc, const Bytef* data, uInt size);
uLong compressBound(uLong size);
// Any level packs the same way.
int compress2(Bytef* packed, uLongf* packedSize, const Bytef* data, uLong size, int level);
int uncompress(Bytef* bytes, uLongf* size, const Bytef* packed, uLong packedSize);
