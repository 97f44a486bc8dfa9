// Little-endian numbers in byte buffers: the headers of BMP and WAV files.
#pragma once
#include <cstdint>
#include <vector>

inline void appendLittle16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

inline void appendLittle32(std::vector<uint8_t>& out, uint32_t v) {
    appendLittle16(out, v & 0xFFFF);
    appendLittle16(out, v >> 16);
}

inline uint32_t readLittle32(const uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
