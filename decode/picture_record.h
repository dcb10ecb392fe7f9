// One output record in memory of its own: width, height, then packed BGRA rows starting on a 64-byte
// boundary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace decode {

// Larger pictures are not packed: their record size comes from the stream and must stay bounded.
constexpr uint32_t kMaxPictureSide = 8192;
// Bytes after a picture's last row that a conversion may write over; they never leave.
constexpr size_t kPictureSlack = 256;

// The memory is mapped for the record alone, so that its pages can be lent to a pipe: unmapping them
// while the pipe still holds them leaves the bytes there as they were, and nothing else reuses them.
class PictureRecord {
public:
    PictureRecord() = default;
    ~PictureRecord();
    PictureRecord(const PictureRecord&) = delete;
    PictureRecord& operator=(const PictureRecord&) = delete;

    // Starts the record of a width × height picture with its header; false, and the record left as it
    // was, when a side is over the cap or there is no memory for it.
    bool start(uint32_t width, uint32_t height);

    // Height rows of width × 4 bytes, packed, followed by kPictureSlack writable bytes.
    uint8_t* pixels() { return memory_ + kPixelsAt; }
    // The record's bytes, header first.
    const uint8_t* data() const { return memory_ + kPixelsAt - kHeaderSize; }
    size_t size() const { return kHeaderSize + rowBytes_ * height_; }
    // The record's bytes up to the end of its first `rows` rows.
    size_t bytesThrough(uint32_t rows) const { return kHeaderSize + rowBytes_ * rows; }
    uint32_t height() const { return height_; }
    // Zeroes the rows from `row` on, so that a reader stays in step with the records.
    void zeroFrom(uint32_t row);

private:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kPixelsAt = 64;

    uint8_t* memory_ = nullptr;
    size_t mapped_ = 0;
    size_t rowBytes_ = 0;
    uint32_t height_ = 0;
};

}  // namespace decode
