// Packs a decoded BGRA picture into its output record: width, height, then rows with no padding.
#include "decode/picture_record.h"

#include <algorithm>
#include <cstring>

namespace decode {

namespace {
constexpr size_t kHeaderSize = 8;
}

bool PictureRecord::start(uint32_t width, uint32_t height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
    rowBytes_ = size_t(width) * 4;
    size_ = kHeaderSize + rowBytes_ * height;
    if (size_ > capacity_) {
        data_ = std::make_unique_for_overwrite<uint8_t[]>(size_);
        capacity_ = size_;
    }
    putBe32(data_.get(), width);
    putBe32(data_.get() + 4, height);
    filled_ = kHeaderSize;
    return true;
}

void PictureRecord::append(const uint8_t* rows, size_t stride, uint32_t count) {
    if (rowBytes_ == 0) return;
    count = uint32_t(std::min<size_t>(count, (size_ - filled_) / rowBytes_));
    uint8_t* out = data_.get() + filled_;
    if (stride == rowBytes_) {
        if (count) std::memcpy(out, rows, rowBytes_ * count);
    } else {
        for (uint32_t r = 0; r < count; ++r) std::memcpy(out + r * rowBytes_, rows + r * stride, rowBytes_);
    }
    filled_ += rowBytes_ * count;
}

void PictureRecord::fillRest() {
    if (filled_ < size_) std::memset(data_.get() + filled_, 0, size_ - filled_);
    filled_ = size_;
}

}  // namespace decode
