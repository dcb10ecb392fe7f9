// Byte views and the big-endian 32-bit fields of the stream formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace decode {

using ByteView = std::span<const uint8_t>;

inline void putBe32(uint8_t* out, uint32_t value) {
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

inline uint32_t readBe32(const uint8_t* in) {
    return uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | uint32_t(in[3]);
}

}  // namespace decode
