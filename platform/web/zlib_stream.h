// The zlib format (a deflate stream in its small frame) for the page, whose
// build has no zlib: the recordings' blocks are packed and checked with it,
// and a recording made in the window must play in the page and one made in
// the page in the window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t size);
uint32_t adler32Update(uint32_t adler, const uint8_t* data, size_t size);

// Packs with deflate's fixed codes and a greedy search for repeats, which
// every inflater reads; long runs (the empty rows of a slot) pack to little.
void zlibPack(const uint8_t* data, size_t size, std::vector<uint8_t>& packed);
// The bytes of any zlib stream; false for a damaged one or one that would
// unpack to more than `limit` bytes.
bool zlibUnpack(const uint8_t* data, size_t size, std::vector<uint8_t>& bytes, size_t limit);
// The same for a stream at the front of `data`, which may go on past it;
// `used` is where the stream ended.
bool zlibUnpackFront(const uint8_t* data, size_t size, std::vector<uint8_t>& bytes, size_t limit, size_t& used);
