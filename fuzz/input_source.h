// The fuzzer's input as the decoder's byte source: each read takes what it asks for or, given chunks,
// an uneven chunk of it.
#pragma once

#include <algorithm>
#include <cstring>

#include "decode/record_reader.h"
#include "fuzz/chunks.h"

namespace fuzz {

class InputSource : public decode::ByteSource {
public:
    InputSource(const uint8_t* data, size_t size, Chunks* chunks = nullptr)
        : data_(data), left_(size), chunks_(chunks) {}
    size_t read(uint8_t* buffer, size_t max) override {
        const size_t n = std::min(max, chunks_ ? chunks_->next(left_) : left_);
        std::memcpy(buffer, data_, n);
        data_ += n;
        left_ -= n;
        return n;
    }

private:
    const uint8_t* data_;
    size_t left_;
    Chunks* chunks_;
};

}  // namespace fuzz
