// Packs a decoded BGRA picture into its output record: width, height, then rows with no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "decode/bytes.h"

namespace decode {

// Larger pictures are not packed: their record size comes from the stream and must stay bounded.
constexpr uint32_t kMaxPictureSide = 8192;

// Filled band by band, so that the part already packed can be sent while the rest is converted.
class PictureRecord {
public:
    // Starts the record of a width × height picture with its header; false, and the record left as it
    // was, when a side is over the cap.
    bool start(uint32_t width, uint32_t height);
    // Packs the next `count` rows, each `stride` bytes after the one before; rows beyond the picture's
    // height are not taken.
    void append(const uint8_t* rows, size_t stride, uint32_t count);
    // Zeroes the rows that never came, so that a reader stays in step with the records.
    void fillRest();

    const uint8_t* data() const { return data_.get(); }
    size_t filled() const { return filled_; }
    size_t size() const { return size_; }

private:
    // Kept between pictures so that a steady stream allocates nothing.
    std::unique_ptr<uint8_t[]> data_;
    size_t capacity_ = 0;
    size_t size_ = 0;
    size_t filled_ = 0;
    size_t rowBytes_ = 0;
};

}  // namespace decode
