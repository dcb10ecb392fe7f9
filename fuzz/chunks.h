// Uneven chunk sizes for feeding a reader, drawn from a seed that the fuzzer controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class Chunks {
public:
    // Takes its seed from the first four bytes of the input and moves past them; false when there are
    // fewer.
    bool seedFrom(const uint8_t*& data, size_t& size) {
        if (size < 4) return false;
        std::memcpy(&state_, data, 4);
        state_ |= 1;  // xorshift never leaves zero
        data += 4;
        size -= 4;
        return true;
    }
    // The next chunk: between 1 and `left` bytes, mostly small, now and then thousands.
    size_t next(size_t left) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        const size_t span = size_t(1) << (state_ % 13);
        const size_t chunk = 1 + (state_ >> 8) % span;
        return chunk < left ? chunk : left;
    }

private:
    uint32_t state_ = 1;
};

}  // namespace fuzz
